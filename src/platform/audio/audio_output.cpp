#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/audio_format.h"
#include "platform/audio/mixer.h"
#include "platform/audio/music_cache.h"
#include "platform/os/clock.h"
#include "platform/os/shared_library.h"

namespace platform::audio {
namespace {

enum class Mode { None, Device, Resting, Silent, Virtual };

// What drives the mixer: the device's callback, real time in silence (the
// mixer keeps it by itself), or the replay driver's virtual time. A device
// that has had nothing to play for a while rests: it is closed, so that no
// thread wakes 22 times a second for silence, and opened again for the next
// sound, which waits for it (its time stands still meanwhile).
struct Output {
    std::mutex mutex;  // guards mode and device against the keeper thread
    Mode mode = Mode::None;
    SDL_AudioDeviceID device = 0;
    std::thread starter;  // opens the device while the windows are made
    std::thread keeper;   // watches the device, rests it and wakes it
    std::condition_variable wake;
    bool stopping = false;
    std::chrono::milliseconds restAfter{5000};
    std::atomic<std::int64_t> lastSound{0};  // steady clock, ms: the callback's last sound
    std::int64_t virtualMs = 0;
    std::int64_t virtualFrames = 0;
};

Output& output() {
    static Output* o = new Output;  // outlives every player
    return *o;
}

// What the output uses of SDL. Opened on the starter thread rather than
// linked, so that SDL and the libraries it pulls in load off the UI thread.
// clang-format off
#define KM_SDL_FUNCTIONS(X) \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) \
    X(SDL_OpenAudioDevice) X(SDL_CloseAudioDevice) X(SDL_PauseAudioDevice) \
    X(SDL_GetAudioDeviceStatus)
// clang-format on

KM_LIBRARY_TABLE(Sdl, KM_SDL_FUNCTIONS)

// Null, with the reason, when SDL cannot be loaded.
const Sdl* sdl(std::string& why) {
    return os::openTable<Sdl, bindSdl>(KM_SDL2_SONAME, why);
}

// Whether anything is left to sound once the frames are mixed.
bool mixInto(float* samples, int frames) {
    std::fill(samples, samples + frames * kChannels, 0.0f);
    Mixer& mixer = Mixer::instance();
    std::lock_guard lock(mixer.mutex());
    for (int done = 0; done < frames; done += kMaxBlockFrames)
        mixer.render(samples + done * kChannels, std::min(kMaxBlockFrames, frames - done));
    return !mixer.idle();
}

void deviceCallback(void*, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = bytes / int(sizeof(float) * kChannels);
    if (mixInto(samples, frames))
        output().lastSound.store(os::steadyMs(), std::memory_order_relaxed);
    for (int i = 0; i < frames * kChannels; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

bool mixerIdle() {
    Mixer& mixer = Mixer::instance();
    std::lock_guard lock(mixer.mutex());
    return mixer.idle();
}

void closeDevice(Output& o) {
    std::string why;
    const Sdl& s = *sdl(why);  // a device was opened, so SDL is there
    if (o.device) s.SDL_CloseAudioDevice(o.device);
    o.device = 0;
    s.SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// From here on the players keep real time in silence.
void goSilent(Output& o) {
    o.mode = Mode::Silent;
    Mixer::instance().keepRealTime(true);
}

bool openDevice(Output& o, std::string& why);

// Lets an opened device play: from now on it drives the mixer.
void run(Output& o) {
    std::string ignored;
    sdl(ignored)->SDL_PauseAudioDevice(o.device, 0);
    o.lastSound.store(os::steadyMs(), std::memory_order_relaxed);
    o.mode = Mode::Device;
}

// The device's silence has lasted: close it until something plays.
void rest(Output& o) {
    closeDevice(o);  // openDevice initialises SDL's audio again
    o.mode = Mode::Resting;
}

// Opens the device again for a sound that waits for it; without one, the
// players go on in silence, as they do when the device goes away. Opening
// may take long (a sound server): the lock is free meanwhile, so that
// players set playing then do not wait for it. Only this thread touches the
// device until it has stopped.
void wakeUp(Output& o, std::unique_lock<std::mutex>& lock) {
    std::string why;
    lock.unlock();
    const bool opened = openDevice(o, why);
    lock.lock();
    if (opened) {
        run(o);
        return;
    }
    std::fprintf(stderr,
                 "kestrel-mazes: the sound device cannot be opened again (%s); "
                 "playing silently\n",
                 why.c_str());
    goSilent(o);
}

// Watches for the device going away (then the players go on in silence),
// rests it after a silence and wakes it for the next sound. Once a second
// while the device runs: a lost second of a piece is nothing to the game (the
// death wait is bounded), a thread waking more often is a cost all the time.
// While it rests, not at all.
void keep(Output& o) {
    std::string why;
    const Sdl& s = *sdl(why);
    std::unique_lock lock(o.mutex);
    while (!o.stopping && (o.mode == Mode::Device || o.mode == Mode::Resting)) {
        if (o.mode == Mode::Resting) {
            // Also a piece set playing before the device closed, which it never heard.
            o.wake.wait(lock, [&o] { return o.stopping || !mixerIdle(); });
            if (!o.stopping) wakeUp(o, lock);
            continue;
        }
        o.wake.wait_for(lock, std::chrono::seconds(1));
        if (o.stopping) continue;
        if (Mixer::instance().synthMissing()) {
            lock.unlock();
            Mixer::instance().ensureSynth();
            lock.lock();
            continue;
        }
        if (s.SDL_GetAudioDeviceStatus(o.device) == SDL_AUDIO_STOPPED) {
            std::fputs("kestrel-mazes: the sound device went away; playing silently\n", stderr);
            closeDevice(o);
            goSilent(o);
        } else if (os::steadyMs() - o.lastSound.load(std::memory_order_relaxed) >=
                   o.restAfter.count()) {
            rest(o);
        }
    }
}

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

// Opens the SDL device, paused; the error text when there is none.
bool openDevice(Output& o, std::string& why) {
    const Sdl* s = sdl(why);
    if (!s) return false;
    quietAlsa();
    // SDL would otherwise take SIGINT and SIGTERM for itself, and the game
    // could no longer be ended by a signal (a logout, a kill).
    s->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kestrel-Mazes");
    if (s->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = s->SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kDeviceFrames;
    want.callback = deviceCallback;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    o.device = s->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!o.device) {
        why = s->SDL_GetError();
        s->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The starter thread's work.
void openOutput(Output& o) {
    std::string why;
    if (openDevice(o, why)) {
        // The synthesizer is ready before the device runs, so that the first
        // notes of the music, already playing, are not lost; unless every
        // piece open streams its rendering (or waits for its lookup, which
        // loads it if need be).
        Mixer::instance().wantSynth();
        std::lock_guard lock(o.mutex);
        run(o);
        o.stopping = false;
        o.keeper = std::thread([&o] { keep(o); });
    } else {
        std::fprintf(stderr, "kestrel-mazes: no sound output (%s); playing silently\n",
                     why.c_str());
        std::lock_guard lock(o.mutex);
        goSilent(o);
    }
}

void stopOutput() {
    Output& o = output();
    if (o.starter.joinable()) o.starter.join();
    {
        std::lock_guard lock(o.mutex);
        o.stopping = true;
    }
    o.wake.notify_all();
    if (o.keeper.joinable()) o.keeper.join();
    std::lock_guard lock(o.mutex);
    if (o.mode == Mode::Device) closeDevice(o);  // a resting one is closed already
    if (o.mode == Mode::Silent) Mixer::instance().keepRealTime(false);
    o.mode = Mode::None;
}

}  // namespace

void renderMusicOnce() {
    music_cache::enable(true);
}

void startDeviceInBackground() {
    renderMusicOnce();
    Output& o = output();
    if (o.starter.joinable()) return;
    {
        std::lock_guard lock(o.mutex);
        if (o.mode == Mode::Device || o.mode == Mode::Resting || o.mode == Mode::Silent) return;
    }
    stopOutput();
#ifdef __EMSCRIPTEN__
    // No threads in WebAssembly (and no SDL to load): at once.
    openOutput(o);
#else
    o.starter = std::thread([&o] { openOutput(o); });
#endif
}

void startDevice() {
    startDeviceInBackground();
    Output& o = output();
    if (o.starter.joinable()) o.starter.join();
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

void wakeOutput() {
    Output& o = output();
    {
        std::lock_guard lock(o.mutex);
        if (o.mode != Mode::Resting) return;
    }
    o.wake.notify_all();
}

bool deviceRunning() {
    Output& o = output();
    std::lock_guard lock(o.mutex);
    return o.mode == Mode::Device;
}

void restDeviceAfter(std::chrono::milliseconds silence) {
    Output& o = output();
    std::lock_guard lock(o.mutex);
    o.restAfter = silence;
}

void renderForTest(float* out, int frames) {
    Mixer::instance().wantSynth();
    for (int done = 0; done < frames; done += kMaxBlockFrames)
        mixInto(out + done * kChannels, std::min(kMaxBlockFrames, frames - done));
}

void shutdown() {
    music_cache::stop();
    stopOutput();
}

}  // namespace platform::audio
