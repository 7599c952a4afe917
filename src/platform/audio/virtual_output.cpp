#include "platform/audio/audio_format.h"
#include "platform/audio/outputs.h"

namespace platform::audio {

// Counted from the start in ms, so that many small steps add up to the
// frames of their sum.
std::int64_t VirtualOutput::advance(std::int64_t ms) {
    ms_ += ms;
    const std::int64_t total = framesForMs(ms_);
    const std::int64_t frames = total - frames_;
    frames_ = total;
    return frames;
}

}  // namespace platform::audio
