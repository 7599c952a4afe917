#pragma once
// The blocks in which the mixer and the output move the one sample format
// (media/sample_format.h) that decoders, the mixer and the output share.

#include "platform/media/sample_format.h"

namespace platform::audio {

using media::framesForMs;
using media::kChannels;
using media::kRate;
using media::msForFrames;

// The largest block the mixer renders at once.
inline constexpr int kMaxBlockFrames = 1024;
// The device's buffer: two blocks, so the audio thread wakes half as often,
// for 46 ms of latency.
inline constexpr int kDeviceFrames = 2 * kMaxBlockFrames;
// How far the music is synthesised ahead of what the device has taken: four
// of its buffers, 186 ms. The synthesizer costs much less in a few long runs
// than in many short ones.
inline constexpr int kAheadFrames = 4 * kDeviceFrames;

}  // namespace platform::audio
