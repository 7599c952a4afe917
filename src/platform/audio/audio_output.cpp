#include "platform/audio/audio_output.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/audio_format.h"
#include "platform/audio/mixer.h"
#include "platform/audio/music_cache.h"
#include "platform/audio/outputs.h"

namespace platform::audio {
namespace {

// The one output that drives the mixer (outputs.h): the device's callback,
// real time in silence (the mixer keeps it by itself), or the replay
// driver's virtual time. A device that has had nothing to play for a while
// rests: it is closed, so that no thread wakes 22 times a second for
// silence, and opened again for the next sound, which waits for it (its time
// stands still meanwhile).
struct Front {
    std::mutex mutex;                 // guards current against the keeper thread
    std::unique_ptr<Output> current;  // none before a start and after a shutdown
    std::thread starter;              // opens the device while the windows are made
    std::thread keeper;               // lets the device rest, wake or fail
    std::condition_variable wake;
    bool stopping = false;
    std::chrono::milliseconds restAfter{5000};
};

Front& front() {
    static Front* f = new Front;  // outlives every player
    return *f;
}

// The keeper thread: as long as the output is one it watches, each round may
// change it into the next.
void keep(Front& f) {
    std::unique_lock lock(f.mutex);
    Keeping keeping{lock, f.wake, f.stopping, f.restAfter};
    while (!f.stopping && f.current && f.current->kept())
        if (std::unique_ptr<Output> next = f.current->keep(keeping)) f.current = std::move(next);
}

// The starter thread's work.
void openOutput(Front& f) {
    std::string why;
    if (std::unique_ptr<DeviceOutput> device = DeviceOutput::open(why)) {
        // The synthesizer is ready before the device runs, so that the first
        // notes of the music, already playing, are not lost; unless every
        // piece open streams its rendering (or waits for its lookup, which
        // loads it if need be).
        Mixer::instance().wantSynth();
        std::lock_guard lock(f.mutex);
        device->run();
        f.current = std::move(device);
        f.stopping = false;
        f.keeper = std::thread([&f] { keep(f); });
    } else {
        std::fprintf(stderr, "kestrel-mazes: no sound output (%s); playing silently\n",
                     why.c_str());
        std::lock_guard lock(f.mutex);
        f.current = std::make_unique<SilentOutput>();
    }
}

void stopOutput() {
    Front& f = front();
    if (f.starter.joinable()) f.starter.join();
    {
        std::lock_guard lock(f.mutex);
        f.stopping = true;
    }
    f.wake.notify_all();
    if (f.keeper.joinable()) f.keeper.join();
    std::lock_guard lock(f.mutex);
    f.current.reset();
}

}  // namespace

void renderMusicOnce() {
    music_cache::enable(true);
}

void startDeviceInBackground() {
    renderMusicOnce();
    Front& f = front();
    if (f.starter.joinable()) return;
    {
        std::lock_guard lock(f.mutex);
        if (f.current && !f.current->isVirtual()) return;
    }
    stopOutput();
#ifdef __EMSCRIPTEN__
    // No threads in WebAssembly (and no SDL to load): at once.
    openOutput(f);
#else
    f.starter = std::thread([&f] { openOutput(f); });
#endif
}

void startDevice() {
    startDeviceInBackground();
    Front& f = front();
    if (f.starter.joinable()) f.starter.join();
}

void startVirtual() {
    stopOutput();
    Front& f = front();
    std::lock_guard lock(f.mutex);
    f.current = std::make_unique<VirtualOutput>();
}

void advanceVirtual(std::int64_t ms) {
    Front& f = front();
    std::int64_t frames = 0;
    {
        std::lock_guard lock(f.mutex);
        if (!f.current || !f.current->isVirtual() || ms <= 0) return;
        frames = f.current->advance(ms);
    }
    Mixer& mixer = Mixer::instance();
    std::lock_guard lock(mixer.advancingLock());
    mixer.advance(frames);
}

void wakeOutput() {
    Front& f = front();
    {
        std::lock_guard lock(f.mutex);
        if (!f.current || !f.current->waitsForSound()) return;
    }
    f.wake.notify_all();
}

bool deviceRunning() {
    Front& f = front();
    std::lock_guard lock(f.mutex);
    return f.current && f.current->deviceRunning();
}

void restDeviceAfter(std::chrono::milliseconds silence) {
    Front& f = front();
    std::lock_guard lock(f.mutex);
    f.restAfter = silence;
}

void renderForTest(float* out, int frames) {
    Mixer::instance().wantSynth();
    for (int done = 0; done < frames; done += kMaxBlockFrames)
        Mixer::instance().mix(out + done * kChannels, std::min(kMaxBlockFrames, frames - done));
}

void shutdown() {
    music_cache::stop();
    stopOutput();
}

}  // namespace platform::audio
