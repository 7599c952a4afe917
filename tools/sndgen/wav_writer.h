#pragma once
// Writing 16-bit PCM mono WAV files.

#include <cstdint>
#include <vector>

namespace sndgen {

inline constexpr int kEffectRate = 22050;

// Samples in -1..1, clipped, at kEffectRate.
std::vector<std::uint8_t> wavFile(const std::vector<float>& samples);

}  // namespace sndgen
