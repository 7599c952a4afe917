#include "platform/sdl/sdl.h"

namespace platform::sdl {
namespace {

KM_LIBRARY_BINDER(Functions, KM_SDL_FUNCTIONS)

}  // namespace

const Functions* open(std::string& why) {
    return os::openTable<Functions, bindFunctions>(KM_SDL2_SONAME, why);
}

const Functions& opened() {
    std::string ignored;
    return *open(ignored);
}

}  // namespace platform::sdl
