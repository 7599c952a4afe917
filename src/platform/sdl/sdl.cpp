/*
 * Loads SDL's function table through openTable, once per process, and opens audio devices with it.
 * opened dereferences the table without a test, so open must have succeeded before it or
 * openFloatDevice is called.
 */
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

SDL_AudioDeviceID openFloatDevice(int rate, int channels, int frames, SDL_AudioCallback callback,
                                  void* userdata, std::string& why) {
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(channels);
    // SDL keeps this count in 16 bits: 65536 frames would wrap to 0.
    want.samples = Uint16(frames);
    want.callback = callback;
    want.userdata = userdata;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts.
    const SDL_AudioDeviceID device = opened().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) why = opened().SDL_GetError();
    return device;
}

}  // namespace platform::sdl
