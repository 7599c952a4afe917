#pragma once
// What the game uses of SDL: the sound output's device and the game
// controllers. SDL is opened at run time rather than linked, so that it and
// the libraries it pulls in load off the UI thread, and only where they are
// wanted; every user reads the one table of its functions below.

#include <SDL.h>

#include <string>

#include "platform/os/shared_library.h"

// clang-format off
#define KM_SDL_FUNCTIONS(X) \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) \
    X(SDL_OpenAudioDevice) X(SDL_CloseAudioDevice) X(SDL_PauseAudioDevice) \
    X(SDL_GetAudioDeviceStatus) \
    X(SDL_PollEvent) X(SDL_GameControllerOpen) X(SDL_GameControllerClose) \
    X(SDL_GameControllerGetJoystick) X(SDL_JoystickInstanceID)
// clang-format on

namespace platform::sdl {

KM_LIBRARY_STRUCT(Functions, KM_SDL_FUNCTIONS)

// SDL's functions, opened on first use and kept; null, with the reason, when
// SDL cannot be loaded.
const Functions* open(std::string& why);
// Once open has succeeded.
const Functions& opened();

// Opens the default audio device, paused, for interleaved float samples;
// SDL converts them to whatever the hardware wants. After open and SDL's
// audio initialised; 0, with SDL's error text, where it cannot.
SDL_AudioDeviceID openFloatDevice(int rate, int channels, int frames, SDL_AudioCallback callback,
                                  void* userdata, std::string& why);

}  // namespace platform::sdl
