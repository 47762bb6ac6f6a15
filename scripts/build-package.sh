#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own (default build/package): a release
# build with Debian's hardening flags, installed under /usr, packed by CPack. Prints the path of
# the .deb last.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$src/build/package}
jobs=${JOBS:-2}

# What dpkg-buildpackage would hand a Debian build: hardening, and no build paths in the binary.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DYOMIKAZU_BUILD_TESTS=OFF -DYOMIKAZU_BUILD_BENCH=OFF -DYOMIKAZU_SANITIZE=OFF \
  -DYOMIKAZU_WERROR=OFF
cmake --build "$dir" -j "$jobs"
(cd "$dir" && cpack -G DEB)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
echo "$dir/yomikazu_${version}_$(dpkg --print-architecture).deb"
