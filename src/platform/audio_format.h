#pragma once
// The one sample format that decoders, the mixer and the output share: every
// sound is brought to it once, at open, so the mixer only adds.

#include <cstdint>

namespace platform::audio {

inline constexpr int kRate = 44100;
inline constexpr int kChannels = 2;
// The largest block the output asks for at once.
inline constexpr int kMaxBlockFrames = 1024;

// Exact for running totals: converting a total of ms, never a step, keeps
// virtual time free of drift.
constexpr std::int64_t framesForMs(std::int64_t ms) {
    return ms * kRate / 1000;
}
constexpr std::int64_t msForFrames(std::int64_t frames) {
    return frames * 1000 / kRate;
}

}  // namespace platform::audio
