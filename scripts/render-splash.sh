#!/usr/bin/env bash
# Makes the splash's pictures anew, one per scale, into resources/splash/: the splash test draws
# the splash from its form on its fixed screen (see yomikazu_add_screen_test) and writes what it
# drew. Run after changing the splash's form or texts, then rebuild and commit the pictures.
#   scripts/render-splash.sh [BUILD_DIR]     (build/test by default; configured if missing)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$root/build/test}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" --target tst_splash_about
mkdir -p "$root/resources/splash"
YOMIKAZU_WRITE_SPLASH_PICTURES="$root/resources/splash" \
  ctest --test-dir "$build" --output-on-failure -R '^tst_splash_about(_2x)?$'
ls -l "$root/resources/splash"
