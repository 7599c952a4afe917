#!/usr/bin/env bash
# Cross-compiles for Windows what needs no Qt, with its unit tests, and runs
# those under Wine with CTest. Installs what is missing first
# (scripts/deps-windows.txt).
#   scripts/test-windows.sh [CTEST_ARGS...]
# The tree is build-windows (KM_WINDOWS_BUILD_DIR); the Wine prefix is
# WINEPREFIX, by default ~/.cache/kestrel-mazes/wine (cmake/toolchains/wine-run.sh).
# A new tree takes CMAKE_CXX_COMPILER_LAUNCHER from the environment (ccache).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KM_WINDOWS_BUILD_DIR:-$root/build-windows}

"$root/scripts/install-packages.sh" "$root/scripts/deps-windows.txt"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DKM_QT_FREE_ONLY=ON -DKM_BUILD_TESTS=ON -DKM_BUILD_BENCH=OFF
fi
cmake --build "$build"
# A new Wine prefix takes longer than CTest waits for a test list.
"$root/cmake/toolchains/wine-run.sh"
cd "$build" && ctest --output-on-failure -j2 "$@"
