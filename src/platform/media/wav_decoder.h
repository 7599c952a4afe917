#pragma once
// RIFF/WAVE files: checked whole at open, and decoded once into the output's
// sample rate, so that playing them costs the mixer nothing but adding. The
// decoding may wait until the sound first plays: a game opens its effects at
// start-up, before its window shows, and need not convert them then.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::media {

struct DecodedSound {
    std::vector<float> samples;  // interleaved, kRate frames per second
    int channels = 0;            // 1 or 2
    std::int64_t frames = 0;
    // A checked file not decoded yet: its bytes, until finishDecoding.
    std::vector<std::uint8_t> pending;
};

// More sample data than this, before or after decoding, is refused.
inline constexpr std::uint64_t kMaxSampleBytes = 64ull << 20;

// PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo. Any bytes
// are safe to pass; on failure error says what is wrong.
bool decodeWav(std::span<const std::uint8_t> bytes, DecodedSound& sound, std::string& error);
// The same checks, but the samples are left to finishDecoding: on success
// sound has its channels and frames and keeps the bytes as pending.
bool checkWav(std::vector<std::uint8_t> bytes, DecodedSound& sound, std::string& error);
// Decodes a checked sound's pending bytes; nothing when there are none.
void finishDecoding(DecodedSound& sound);

}  // namespace platform::media
