#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "platform/audio/audio_format.h"
#include "platform/audio/mixer.h"
#include "platform/audio/outputs.h"
#include "platform/os/clock.h"
#include "platform/os/shared_library.h"
#include "platform/sdl/sdl.h"

namespace platform::audio {
namespace {

static_assert(std::is_same_v<SDL_AudioDeviceID, std::uint32_t>);
static_assert(std::is_same_v<Uint8, std::uint8_t>);

void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card alsa-lib prints a screenful of its own errors when SDL
// tries it. SDL loads the same library, so quieting it here quiets those;
// SDL's own error text still makes the one line we print.
void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The library stays loaded: the handler must outlive every use of it.
    static os::SharedLibrary alsa;
    int (*setHandler)(Handler) = nullptr;
    std::string why;
    if (alsa.open("libasound.so.2", why) && alsa.bind(setHandler, "snd_lib_error_set_handler", why))
        setHandler(ignoreAlsa);
}

}  // namespace

std::unique_ptr<DeviceOutput> DeviceOutput::open(std::string& why) {
    const sdl::Functions* s = sdl::open(why);
    if (!s) return nullptr;
    quietAlsa();
    // SDL would otherwise take SIGINT and SIGTERM for itself, and the game
    // could no longer be ended by a signal (a logout, a kill).
    s->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kestrel-Mazes");
    if (s->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = s->SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<DeviceOutput> output(new DeviceOutput);
    output->device_ =
        sdl::openFloatDevice(kRate, kChannels, kDeviceFrames, callback, output.get(), why);
    if (!output->device_) {
        s->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return output;
}

DeviceOutput::~DeviceOutput() {
    close();
}

void DeviceOutput::close() {
    if (!device_) return;
    const sdl::Functions& s = sdl::opened();  // a device was opened, so SDL is there
    s.SDL_CloseAudioDevice(device_);
    device_ = 0;
    s.SDL_QuitSubSystem(SDL_INIT_AUDIO);  // open initialises SDL's audio again
}

void DeviceOutput::run() {
    sdl::opened().SDL_PauseAudioDevice(device_, 0);
    lastSound_.store(os::steadyMs(), std::memory_order_relaxed);
}

void DeviceOutput::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = bytes / int(sizeof(float) * kChannels);
    if (Mixer::instance().mix(samples, frames))
        static_cast<DeviceOutput*>(self)->lastSound_.store(os::steadyMs(),
                                                           std::memory_order_relaxed);
    for (int i = 0; i < frames * kChannels; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

// Watches for the device going away (then the players go on in silence) and
// rests it after a silence. Once a second: a lost second of a piece is
// nothing to the game (the death wait is bounded), a thread waking more
// often is a cost all the time. A piece that went on through the
// synthesizer while there was none has it loaded here, off the UI thread
// and out of the device's callback.
std::unique_ptr<Output> DeviceOutput::keep(Keeping& keeping) {
    keeping.wake.wait_for(keeping.lock, std::chrono::seconds(1));
    if (keeping.stopping) return nullptr;
    Mixer& mixer = Mixer::instance();
    if (mixer.synthMissing()) {
        keeping.lock.unlock();
        mixer.ensureSynth();
        keeping.lock.lock();
        return nullptr;
    }
    if (sdl::opened().SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        std::fputs("kestrel-mazes: the sound device went away; playing silently\n", stderr);
        close();
        return std::make_unique<SilentOutput>();
    }
    if (os::steadyMs() - lastSound_.load(std::memory_order_relaxed) >= keeping.restAfter.count()) {
        close();
        return std::make_unique<RestingOutput>();
    }
    return nullptr;
}

}  // namespace platform::audio
