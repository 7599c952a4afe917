#include "platform/audio/mixer.h"
#include "platform/audio/outputs.h"

namespace platform::audio {

// The mixer keeps the time itself, moving the pieces on whenever its lock is
// taken: no thread wakes for the silence.
SilentOutput::SilentOutput() {
    Mixer::instance().keepRealTime(true);
}

SilentOutput::~SilentOutput() {
    Mixer::instance().keepRealTime(false);
}

}  // namespace platform::audio
