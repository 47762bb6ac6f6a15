#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own (default build/package): a release
# build with Debian's hardening flags, installed under /usr, packed by CPack. Prints the path of
# the .deb last.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$src/build/package}")
jobs=${JOBS:-2}
cd "$src" # dpkg-buildflags maps the current folder out of the debug paths

# What dpkg-buildpackage would hand a Debian build: hardening, and no build paths in the binary.
# Given as cache entries, not the environment, so a folder configured before gets them too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DYOMIKAZU_BUILD_TESTS=OFF -DYOMIKAZU_BUILD_BENCH=OFF -DYOMIKAZU_SANITIZE=OFF \
  -DYOMIKAZU_WERROR=OFF
cmake --build "$dir" -j "$jobs"
(cd "$dir" && cpack -G DEB)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
echo "$dir/yomikazu_${version}_$(dpkg --print-architecture).deb"
