# Compiles to WebAssembly with Debian's Emscripten (package emscripten, its
# system libraries prebuilt: nothing is downloaded) and runs the programs it
# builds under node, so CTest runs the tests here:
#   NODE_PATH=/usr/share/nodejs cmake -S . -B build-web -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake -DKM_QT_FREE_ONLY=ON
# (em++ runs parts of itself under node and needs Debian's node modules:
# NODE_PATH where the node on PATH is not Debian's; scripts/test-web.sh sets it.)
set(KM_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Emscripten's folder")
# Plain node: the emulator emcmake would give passes it an option node 20 refuses.
find_program(KM_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KM_NODE})
include(${KM_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
