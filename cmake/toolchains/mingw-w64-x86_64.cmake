# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix-threads
# variant, which has std::thread and std::mutex) and runs the programs it
# builds under Wine, so CTest runs the tests here:
#   cmake -S . -B build-windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake -DKM_QT_FREE_ONLY=ON
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(km_mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${km_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${km_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${km_mingw_triple}-windres)

# Headers, libraries and packages of the target only; tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${km_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in: the programs need no DLL of the
# compiler's beside them, under Wine or on a player's machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
