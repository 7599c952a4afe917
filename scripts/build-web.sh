#!/usr/bin/env bash
# Builds the browser edition: the site folder build-web/site and its zip
# build-web/kestrel-mazes-web.zip, or the targets named. Installs what is
# missing first (scripts/deps-play.txt, scripts/deps-web.txt). The music is
# rendered by kestrel-mazes-render-music and the icons drawn by
# kestrel-mazes-icons, built for this machine in the ordinary tree (build,
# KM_BUILD_DIR).
#   scripts/build-web.sh [TARGET...]
# The tree is build-web (KM_WEB_BUILD_DIR). A new tree takes
# CMAKE_CXX_COMPILER_LAUNCHER from the environment (ccache).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KM_WEB_BUILD_DIR:-$root/build-web}
host=${KM_BUILD_DIR:-$root/build}

"$root/scripts/install-packages.sh" "$root/scripts/deps-web.txt"
# The ordinary tree, for the renderer and the icons: as the play command
# makes it, if there is none yet.
[ -f "$host/build.ninja" ] || "$root/scripts/setup.sh" --play
cmake --build "$host" --target kestrel-mazes-render-music kestrel-mazes-icons
render=$host/tools/render-music/kestrel-mazes-render-music
icons=$host/tools/icons/kestrel-mazes-icons

# em++ runs parts of itself under node with Debian's node modules, which
# another node on the PATH does not look for by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/emscripten.cmake" \
        -DKM_QT_FREE_ONLY=ON -DKM_BUILD_TESTS=ON -DKM_BUILD_BENCH=OFF -DKM_RENDER_MUSIC="$render" \
        -DKM_ICONS="$icons"
elif ! grep -qxF "KM_RENDER_MUSIC:FILEPATH=$render" "$build/CMakeCache.txt" ||
    ! grep -qxF "KM_ICONS:FILEPATH=$icons" "$build/CMakeCache.txt"; then
    cmake "$build" -DKM_RENDER_MUSIC="$render" -DKM_ICONS="$icons"
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" "${targets[@]}"
