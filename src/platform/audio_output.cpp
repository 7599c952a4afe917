#include "platform/audio_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/audio_format.h"
#include "platform/mixer.h"

namespace platform::audio {
namespace {

enum class Mode { None, Device, Silent, Virtual };

// What drives the mixer: the device's callback, a thread keeping real time
// in silence, or the replay driver's virtual time.
struct Output {
    std::mutex mutex;  // guards mode and device against the keeper thread
    Mode mode = Mode::None;
    SDL_AudioDeviceID device = 0;
    std::thread keeper;
    std::condition_variable wake;
    bool stopping = false;
    std::int64_t virtualMs = 0;
    std::int64_t virtualFrames = 0;
};

Output& output() {
    static Output* o = new Output;  // outlives every player
    return *o;
}

void mixInto(float* samples, int frames) {
    std::fill(samples, samples + frames * kChannels, 0.0f);
    Mixer& mixer = Mixer::instance();
    std::lock_guard lock(mixer.mutex());
    for (int done = 0; done < frames; done += kMaxBlockFrames)
        mixer.render(samples + done * kChannels, std::min(kMaxBlockFrames, frames - done));
}

void deviceCallback(void*, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = bytes / int(sizeof(float) * kChannels);
    mixInto(samples, frames);
    for (int i = 0; i < frames * kChannels; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

void closeDevice(Output& o) {
    if (o.device) SDL_CloseAudioDevice(o.device);
    o.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Without a device the players still keep real time: this thread moves them
// on. With a device it only watches for the device going away.
void keep(Output& o) {
    using namespace std::chrono;
    auto start = steady_clock::now();
    std::int64_t framesDone = 0;
    std::unique_lock lock(o.mutex);
    while (!o.stopping) {
        o.wake.wait_for(lock, o.mode == Mode::Silent ? milliseconds(10) : milliseconds(250));
        if (o.stopping) break;
        if (o.mode == Mode::Device) {
            if (SDL_GetAudioDeviceStatus(o.device) != SDL_AUDIO_STOPPED) continue;
            std::fputs("kestrel-mazes: the sound device went away; playing silently\n", stderr);
            closeDevice(o);
            o.mode = Mode::Silent;
            start = steady_clock::now();
            framesDone = 0;
            continue;
        }
        const std::int64_t micros =
            duration_cast<microseconds>(steady_clock::now() - start).count();
        const std::int64_t frames = micros * kRate / 1'000'000;
        Mixer& mixer = Mixer::instance();
        std::lock_guard mixLock(mixer.mutex());
        mixer.advance(frames - framesDone);
        framesDone = frames;
    }
}

void startKeeper(Output& o) {
    o.stopping = false;
    o.keeper = std::thread([&o] { keep(o); });
}

void stopOutput() {
    Output& o = output();
    {
        std::lock_guard lock(o.mutex);
        o.stopping = true;
    }
    o.wake.notify_all();
    if (o.keeper.joinable()) o.keeper.join();
    std::lock_guard lock(o.mutex);
    if (o.mode == Mode::Device) closeDevice(o);
    o.mode = Mode::None;
}

void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card alsa-lib prints a screenful of its own errors when SDL
// tries it. SDL loads the same library, so quieting it here quiets those;
// SDL's own error text still makes the one line we print.
void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(ignoreAlsa);
    // The library stays loaded: the handler must outlive every use of it.
}

// Opens the SDL device; the error text when there is none.
bool openDevice(Output& o, std::string& why) {
    quietAlsa();
    // SDL would otherwise take SIGINT and SIGTERM for itself, and the game
    // could no longer be ended by a signal (a logout, a kill).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kestrel-Mazes");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kMaxBlockFrames;
    want.callback = deviceCallback;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    o.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!o.device) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

void startDevice() {
    Output& o = output();
    {
        std::lock_guard lock(o.mutex);
        if (o.mode == Mode::Device || o.mode == Mode::Silent) return;
    }
    stopOutput();
    std::string why;
    const bool opened = openDevice(o, why);
    {
        std::lock_guard lock(o.mutex);
        o.mode = opened ? Mode::Device : Mode::Silent;
    }
    if (opened) {
        SDL_PauseAudioDevice(o.device, 0);
        Mixer::instance().wantSynth();
    } else {
        std::fprintf(stderr, "kestrel-mazes: no sound output (%s); playing silently\n",
                     why.c_str());
    }
    startKeeper(o);
}

void startVirtual() {
    stopOutput();
    Output& o = output();
    std::lock_guard lock(o.mutex);
    o.mode = Mode::Virtual;
    o.virtualMs = 0;
    o.virtualFrames = 0;
}

void advanceVirtual(std::int64_t ms) {
    Output& o = output();
    std::int64_t frames = 0;
    {
        std::lock_guard lock(o.mutex);
        if (o.mode != Mode::Virtual || ms <= 0) return;
        o.virtualMs += ms;
        const std::int64_t total = framesForMs(o.virtualMs);
        frames = total - o.virtualFrames;
        o.virtualFrames = total;
    }
    Mixer& mixer = Mixer::instance();
    std::lock_guard lock(mixer.mutex());
    mixer.advance(frames);
}

void renderForTest(float* out, int frames) {
    Mixer::instance().wantSynth();
    for (int done = 0; done < frames; done += kMaxBlockFrames)
        mixInto(out + done * kChannels, std::min(kMaxBlockFrames, frames - done));
}

void shutdown() {
    stopOutput();
}

}  // namespace platform::audio
