#!/usr/bin/env bash
# Builds kestrel-mazes_<version>_<arch>.deb in a build tree of its own, with
# Debian's build flags (hardening included), then checks it with lintian.
#   packaging/build-deb.sh [BUILD_DIR]     (default: build-deb)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build-deb}")
cd "$root"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# Given on the command line, not through the environment, which CMake reads
# only when a tree is first configured; CPPFLAGS it does not read at all.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DKM_BUILD_TESTS=OFF -DKM_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS"
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)

deb=$(ls "$build"/*.deb)
lintian --pedantic --fail-on error,warning "$deb"
echo "$deb"
