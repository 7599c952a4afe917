#!/usr/bin/env bash
# Compiles to WebAssembly what needs no Qt, with its unit tests, and runs
# those under node with CTest. Installs what is missing first
# (scripts/deps-web.txt).
#   scripts/test-web.sh [CTEST_ARGS...]
# The tree is build-web (KM_WEB_BUILD_DIR). A new tree takes
# CMAKE_CXX_COMPILER_LAUNCHER from the environment (ccache).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KM_WEB_BUILD_DIR:-$root/build-web}

"$root/scripts/install-packages.sh" "$root/scripts/deps-web.txt"
# em++ runs parts of itself under node with Debian's node modules, which
# another node on the PATH does not look for by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/emscripten.cmake" \
        -DKM_QT_FREE_ONLY=ON -DKM_BUILD_TESTS=ON -DKM_BUILD_BENCH=OFF
fi
cmake --build "$build"
cd "$build" && ctest --output-on-failure -j2 "$@"
