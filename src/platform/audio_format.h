#pragma once
// The one sample format that decoders, the mixer and the output share: every
// sound is brought to it once, at open, so the mixer only adds.

#include <cstdint>

namespace platform::audio {

inline constexpr int kRate = 44100;
inline constexpr int kChannels = 2;
// The largest block the mixer renders at once.
inline constexpr int kMaxBlockFrames = 1024;
// The device's buffer: two blocks, so the audio thread wakes half as often,
// for 46 ms of latency.
inline constexpr int kDeviceFrames = 2 * kMaxBlockFrames;
// How far the music is synthesised ahead of what the device has taken: four
// of its buffers, 186 ms. The synthesizer costs much less in a few long runs
// than in many short ones.
inline constexpr int kAheadFrames = 4 * kDeviceFrames;

// Exact for running totals: converting a total of ms, never a step, keeps
// virtual time free of drift.
constexpr std::int64_t framesForMs(std::int64_t ms) {
    return ms * kRate / 1000;
}
constexpr std::int64_t msForFrames(std::int64_t frames) {
    return frames * 1000 / kRate;
}

}  // namespace platform::audio
