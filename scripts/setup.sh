#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures the build
# tree. Quick and silent when all is already there.
#   scripts/setup.sh [--play] [CMAKE_ARGS...]
# With --play only what building and running the game needs
# (scripts/deps-play.txt), and a new tree is configured without tests and
# benchmarks. Without it also scripts/deps-test.txt, and a tree that was
# configured without tests gets them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KM_BUILD_DIR:-$root/build}
lists=("$root/scripts/deps-play.txt" "$root/scripts/deps-test.txt")
features=(-DKM_BUILD_TESTS=ON -DKM_BUILD_BENCH=ON)
if [ "${1:-}" = --play ]; then
    shift
    lists=("$root/scripts/deps-play.txt")
    features=(-DKM_BUILD_TESTS=OFF -DKM_BUILD_BENCH=OFF)
fi

"$root/scripts/install-packages.sh" "${lists[@]}"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${features[@]}" "$@"
elif [ "${features[0]}" = -DKM_BUILD_TESTS=ON ] &&
    grep -q '^KM_BUILD_TESTS:BOOL=OFF$' "$build/CMakeCache.txt"; then
    # A tree the play command configured: the tests join it.
    cmake -S "$root" -B "$build" "${features[@]}" "$@"
fi
