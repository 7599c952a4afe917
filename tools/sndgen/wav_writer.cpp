/*
 * Builds a WAV file in memory: a 44-byte header, then each sample as two bytes, low byte first.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>

namespace sndgen {
namespace {

// Shifting gives the same order on any machine: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> wavFile(const std::vector<float>& samples) {
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    putLittle(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);  // PCM
    putLittle(out, 1, 2);  // mono
    putLittle(out, kEffectRate, 4);
    putLittle(out, kEffectRate * 2, 4);
    putLittle(out, 2, 2);
    putLittle(out, 16, 2);
    putTag(out, "data");
    putLittle(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping first keeps the result within 16 bits: 1.5 becomes 32767, not 49151.
        const auto v = std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        putLittle(out, std::uint16_t(v), 2);
    }
    return out;
}

}  // namespace sndgen
