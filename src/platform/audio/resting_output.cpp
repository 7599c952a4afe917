#include <cstdio>

#include "platform/audio/mixer.h"
#include "platform/audio/outputs.h"

namespace platform::audio {

// Waits for a sound (also a piece set playing before the device closed,
// which it never heard), then opens the device again for it; without one,
// the players go on in silence, as they do when the device goes away.
// Opening may take long (a sound server): the lock is free meanwhile, so
// that players set playing then do not wait for it. Only the keeper touches
// the device until it has stopped.
std::unique_ptr<Output> RestingOutput::keep(Keeping& keeping) {
    keeping.wake.wait(keeping.lock,
                      [&keeping] { return keeping.stopping || !Mixer::instance().idleNow(); });
    if (keeping.stopping) return nullptr;
    std::string why;
    keeping.lock.unlock();
    std::unique_ptr<DeviceOutput> device = DeviceOutput::open(why);
    keeping.lock.lock();
    if (device) {
        device->run();
        return device;
    }
    std::fprintf(stderr,
                 "kestrel-mazes: the sound device cannot be opened again (%s); "
                 "playing silently\n",
                 why.c_str());
    return std::make_unique<SilentOutput>();
}

}  // namespace platform::audio
