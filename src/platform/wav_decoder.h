#pragma once
// RIFF/WAVE files: parsed and decoded once, at open, into the output's
// sample rate, so that playing them costs the mixer nothing but adding.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::media {

struct DecodedSound {
    std::vector<float> samples;  // interleaved, audio::kRate frames per second
    int channels = 0;            // 1 or 2
    std::int64_t frames = 0;
};

// More sample data than this, before or after decoding, is refused.
inline constexpr std::uint64_t kMaxSampleBytes = 64ull << 20;

// PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo. Any bytes
// are safe to pass; on failure error says what is wrong.
bool decodeWav(std::span<const std::uint8_t> bytes, DecodedSound& sound, std::string& error);

}  // namespace platform::media
