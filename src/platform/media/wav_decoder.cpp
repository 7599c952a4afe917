/*
 * Turns the bytes of a WAV file into float samples at kRate, either at once or in two stages.
 * parseWav does all the checking and yields a Parsed, whose data is a view into the caller's
 * bytes, so those bytes must outlive it. decodeWav goes straight on to decode, while checkWav
 * records just the channels and length and stores the bytes as pending. finishDecoding later
 * parses those bytes again and fills in the samples, so both ways end in the same resampling code.
 */
#include "platform/media/wav_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/media/byte_reader.h"
#include "platform/media/sample_format.h"
#include "platform/os/fail.h"

namespace platform::media {
namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 384000;

// Filled by parseFormat. A bytesPerSample of 4 can mean integer or float, so isFloat must be
// looked at as well; the smaller sizes are integers.
struct Format {
    bool isFloat = false;
    int channels = 0;
    std::uint32_t rate = 0;
    int bytesPerSample = 0;
};

using os::fail;

// A chunk name as text, unprintable bytes shown as '?'.
std::string printable(std::string_view id) {
    std::string s(id);
    // Bytes from 0x80 up are caught whether char is signed or not: they are negative in the one
    // case and above 0x7e in the other.
    for (char& c : s)
        if (c < 0x20 || c > 0x7e) c = '?';
    return s;
}

// Reads the fields in file order, then checks them. format is written before the last checks, so
// its contents count only when this returns true.
bool parseFormat(std::span<const std::uint8_t> body, Format& format, std::string& error) {
    ByteReader r(body);
    std::uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0, byteRate = 0;
    if (!r.u16le(tag) || !r.u16le(channels) || !r.u32le(rate) || !r.u32le(byteRate) ||
        !r.u16le(blockAlign) || !r.u16le(bits))
        return fail(error, "the format chunk is too short");
    if (tag == kTagExtensible) {
        // The real encoding is the first two bytes of the sub-format GUID.
        std::uint16_t extraSize = 0;
        // The 22 extra bytes are 2 of valid bits, 4 of channel mask and 16 of GUID, so skipping 6
        // lands on the GUID. Its first two bytes replace tag, and the checks below then treat both
        // kinds of header alike.
        if (!r.u16le(extraSize) || extraSize < 22 || !r.skip(6) || !r.u16le(tag))
            return fail(error, "the extensible format chunk is too short");
    }
    if (tag != kTagPcm && tag != kTagFloat)
        return fail(error, "the sample encoding " + std::to_string(tag) +
                               " is not supported (only PCM and 32-bit float)");
    format.isFloat = tag == kTagFloat;
    if (format.isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return fail(error, std::to_string(bits) + "-bit samples are not supported");
    if (channels != 1 && channels != 2)
        return fail(
            error, std::to_string(channels) + " channels are not supported (only mono and stereo)");
    if (rate < kMinRate || rate > kMaxRate)
        return fail(error, "the sample rate of " + std::to_string(rate) + " Hz is out of range");
    format.channels = channels;
    format.rate = rate;
    format.bytesPerSample = bits / 8;
    // For 16-bit stereo this must be 2 * 2 = 4. Later code steps through the data by channels *
    // bytesPerSample, which this ties to what the file declares.
    if (blockAlign != channels * format.bytesPerSample)
        return fail(error, "the block size " + std::to_string(blockAlign) +
                               " does not match the sample format");
    return true;
}

// Reads one little-endian sample and scales it to -1..1. p must have bytesPerSample bytes behind
// it; nothing is checked here.
float sampleAt(const std::uint8_t* p, const Format& format) {
    switch (format.bytesPerSample) {
        case 1:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (float(p[0]) - 128.0f) / 128.0f;
        case 2:
            return float(std::int16_t(std::uint16_t(p[0] | p[1] << 8))) / 32768.0f;
        case 3: {
            // The three bytes go into the top of the word so that the shift back down by 8 extends
            // the sign. Bytes 00 00 80 become 0x80000000, then -8388608, then -1.0.
            const std::uint32_t bits =
                std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24;
            const std::int32_t v = std::int32_t(bits);
            return float(v >> 8) / 8388608.0f;
        }
        default: {
            const std::uint32_t bits = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                       std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
            if (!format.isFloat) return float(std::int32_t(bits)) / 2147483648.0f;
            float f;
            std::memcpy(&f, &bits, sizeof f);
            // A float file can hold NaN, infinities or values beyond full scale. Since the mixer
            // adds samples together, one NaN would spoil the whole sum.
            return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        }
    }
}

// Linear interpolation onto the output rate; the same rate copies.
void resample(std::span<const std::uint8_t> data, const Format& format, std::int64_t inFrames,
              DecodedSound& sound) {
    const int channels = format.channels;
    const std::size_t frameBytes = std::size_t(channels) * format.bytesPerSample;
    auto at = [&](std::int64_t frame, int channel) {
        return sampleAt(data.data() + std::size_t(frame) * frameBytes +
                            std::size_t(channel) * format.bytesPerSample,
                        format);
    };
    float* out = sound.samples.data();
    for (std::int64_t i = 0; i < sound.frames; ++i) {
        // The position is worked out afresh from i, so no rounding error builds up. At 22050 Hz,
        // output frame 3 gives num = 66150, hence j = 1 and frac = 0.5: halfway between input
        // frames 1 and 2.
        const std::int64_t num = i * std::int64_t(format.rate);
        const std::int64_t j = num / kRate;
        const float frac = float(num % kRate) / float(kRate);
        // The last input frame has no successor, so it is blended with itself. j needs no such
        // limit, because outFrames is rounded up from inFrames * kRate / rate and i stays below
        // it.
        const std::int64_t k = std::min(j + 1, inFrames - 1);
        for (int c = 0; c < channels; ++c) {
            const float a = at(j, c);
            *out++ = frac == 0.0f ? a : a + (at(k, c) - a) * frac;
        }
    }
}

// What a checked file holds: its format and where its samples are.
struct Parsed {
    Format format;
    std::span<const std::uint8_t> data;
    std::int64_t inFrames = 0;
    std::int64_t outFrames = 0;
};

bool parseWav(std::span<const std::uint8_t> bytes, Parsed& parsed, std::string& error) {
    ByteReader r(bytes);
    std::string_view riff, wave;
    std::uint32_t riffSize = 0;
    if (!r.tag(riff) || !r.u32le(riffSize) || !r.tag(wave) || riff != "RIFF" || wave != "WAVE")
        return fail(error, "not a RIFF/WAVE file");

    // The RIFF size is often wrong in files out there; the chunks are checked instead.
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    // The chunks may come in either order, as the data is not interpreted until the loop is over.
    // Fewer than 8 bytes left cannot hold a chunk header and are ignored; with 8 or more, the two
    // reads below have what they need.
    while (r.remaining() >= 8) {
        std::string_view id;
        std::uint32_t size = 0;
        r.tag(id);
        r.u32le(size);
        std::span<const std::uint8_t> body;
        if (!r.take(size, body)) {
            if (id == "data")
                return fail(error, "the sample data is truncated (" +
                                       std::to_string(r.remaining()) + " of " +
                                       std::to_string(size) + " bytes)");
            return fail(error, "the chunk \"" + printable(id) + "\" is truncated");
        }
        // The result is ignored, so an odd-sized last chunk without its padding byte is not
        // refused here.
        if (size % 2 == 1) r.skip(1);  // chunks are padded to even sizes
        // The first chunk of each kind counts; repeated and unknown ones are passed over, though
        // they too must fit in the file.
        if (id == "fmt " && !format) {
            Format f;
            if (!parseFormat(body, f, error)) return false;
            format = f;
        } else if (id == "data" && !data) {
            data = body;
        }
    }
    if (!format) return fail(error, "the format chunk is missing");
    if (!data) return fail(error, "the data chunk is missing");

    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames and
    // leave 2 bytes unused.
    const std::int64_t inFrames =
        std::int64_t(data->size() / (std::size_t(format->channels) * format->bytesPerSample));
    // Rounded up, so that a sound with at least one input frame has at least one output frame.
    // Three frames at 22050 Hz become 6.
    const std::int64_t outFrames =
        (inFrames * kRate + format->rate - 1) / std::int64_t(format->rate);
    const std::uint64_t outBytes = std::uint64_t(outFrames) * format->channels * sizeof(float);
    // Both sizes are checked because decoding can enlarge the data greatly: a minute of 8-bit mono
    // at 1000 Hz is 60,000 bytes in the file but 10,584,000 as floats at kRate.
    if (data->size() > kMaxSampleBytes || outBytes > kMaxSampleBytes)
        return fail(error, "the sound is too long (more than " +
                               std::to_string(kMaxSampleBytes >> 20) + " MiB of samples)");

    parsed = {*format, *data, inFrames, outFrames};
    return true;
}

void describe(const Parsed& parsed, DecodedSound& sound) {
    sound.channels = parsed.format.channels;
    sound.frames = parsed.outFrames;
}

void decode(const Parsed& parsed, DecodedSound& sound) {
    // resample takes its frame count from sound and writes through a bare pointer, so the
    // description and the full-size buffer must both be in place first.
    describe(parsed, sound);
    sound.samples.assign(std::size_t(parsed.outFrames) * parsed.format.channels, 0.0f);
    resample(parsed.data, parsed.format, parsed.inFrames, sound);
}

}  // namespace

bool decodeWav(std::span<const std::uint8_t> bytes, DecodedSound& sound, std::string& error) {
    Parsed parsed;
    if (!parseWav(bytes, parsed, error)) return false;
    decode(parsed, sound);
    return true;
}

bool checkWav(std::vector<std::uint8_t> bytes, DecodedSound& sound, std::string& error) {
    Parsed parsed;
    if (!parseWav(bytes, parsed, error)) return false;
    describe(parsed, sound);
    sound.samples.clear();
    // parsed.data views bytes, so the move comes last, once nothing more is read through it.
    sound.pending = std::move(bytes);
    return true;
}

void finishDecoding(DecodedSound& sound) {
    if (sound.pending.empty()) return;
    // Taking the bytes out first makes a second call do nothing, and frees them on return, when
    // the samples have replaced them.
    const std::vector<std::uint8_t> bytes = std::move(sound.pending);
    sound.pending.clear();
    Parsed parsed;
    std::string error;
    if (parseWav(bytes, parsed, error)) decode(parsed, sound);
}

}  // namespace platform::media
