// The copy-only limit: a program that does nothing but feed PCM into SDL's
// audio device, with the game's format and buffer (44.1 kHz stereo float,
// 2048 frames a callback). What the game costs with music on is measured
// against it: no player can cost less than its sound device. SDL is opened
// as the game opens it (platform/sdl).

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrames = 2048;

// Ten seconds of a quiet tone, looped: a rendered piece as the game streams it.
std::vector<float> pcm;
std::size_t at = 0;

void copy(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    std::size_t left = std::size_t(bytes) / sizeof(float);
    while (left > 0) {
        const std::size_t n = std::min(left, pcm.size() - at);
        std::memcpy(out, pcm.data() + at, n * sizeof(float));
        out += n;
        left -= n;
        at = (at + n) % pcm.size();
    }
}

}  // namespace

int main() {
    pcm.resize(std::size_t(kRate) * kChannels * 10);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = 0.1f * float(std::sin(double(i / kChannels) * 2 * M_PI * 440 / kRate));
    std::string why;
    const platform::sdl::Functions* sdl = platform::sdl::open(why);
    if (!sdl) return 1;
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 1;
    const SDL_AudioDeviceID device =
        platform::sdl::openFloatDevice(kRate, kChannels, kFrames, copy, nullptr, why);
    if (!device) return 1;
    sdl->SDL_PauseAudioDevice(device, 0);
    for (;;) pause();
}
