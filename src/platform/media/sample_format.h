#pragma once
// The one sample format every sound is brought to once, at open: the
// decoders write it, the mixer only adds.

#include <cstdint>

namespace platform::media {

inline constexpr int kRate = 44100;
inline constexpr int kChannels = 2;

// Exact for running totals: converting a total of ms, never a step, keeps
// virtual time free of drift.
constexpr std::int64_t framesForMs(std::int64_t ms) {
    return ms * kRate / 1000;
}
constexpr std::int64_t msForFrames(std::int64_t frames) {
    return frames * 1000 / kRate;
}

}  // namespace platform::media
