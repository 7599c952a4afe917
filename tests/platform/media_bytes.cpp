/*
 * Builds WAV and Standard MIDI files in memory, byte by byte, and can put them on disk for code
 * that opens files by name. The put helpers append to a growing buffer: WAV numbers go low byte
 * first, MIDI numbers high byte first. Sample and track bytes are copied as given, so a test can
 * also build malformed content. SoundFolder moves the whole process into a temporary directory for
 * its lifetime, so relative names resolve there.
 */
#include "media_bytes.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace testing_media {
namespace {

void putLittle(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

void putBig(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// The tag must have at least four characters; its terminator is not written.
void putTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

Bytes wav(const WavSpec& spec) {
    Bytes fmt;
    // 0xFFFE announces the extensible layout, and the real encoding then moves into the GUID
    // below.
    putLittle(fmt, spec.extensible ? 0xFFFE : spec.tag, 2);
    putLittle(fmt, spec.channels, 2);
    putLittle(fmt, spec.rate, 4);
    // A negative blockAlign asks for the computed one, such as 2 * 16 / 8 = 4 for 16-bit stereo.
    // Zero or more is written as it is, even if it contradicts the format.
    const int align = spec.blockAlign >= 0 ? spec.blockAlign : spec.channels * spec.bits / 8;
    putLittle(fmt, spec.rate * std::uint32_t(align), 4);
    putLittle(fmt, std::uint32_t(align), 2);
    putLittle(fmt, spec.bits, 2);
    if (spec.extensible) {
        // The extension's size: 2 bytes of valid bits, 4 of speaker mask and 16 of GUID.
        putLittle(fmt, 22, 2);
        putLittle(fmt, spec.bits, 2);
        // Speaker mask: 3 is front left and right, 4 is front centre.
        putLittle(fmt, spec.channels == 2 ? 3 : 4, 4);
        putLittle(fmt, spec.tag, 2);  // the GUID's first two bytes carry the encoding
        for (int i = 0; i < 14; ++i) fmt.push_back(std::uint8_t(i));
    }
    Bytes out;
    putTag(out, "RIFF");
    putLittle(out, std::uint32_t(4 + 8 + fmt.size() + 8 + spec.data.size()), 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittle(out, std::uint32_t(fmt.size()), 4);
    out.insert(out.end(), fmt.begin(), fmt.end());
    putTag(out, "data");
    putLittle(out, std::uint32_t(spec.data.size()), 4);
    out.insert(out.end(), spec.data.begin(), spec.data.end());
    // Odd data gets a pad byte that its chunk size does not count.
    if (spec.data.size() % 2) out.push_back(0);
    return out;
}

Bytes pcm16(const std::vector<std::int16_t>& samples) {
    Bytes out;
    for (std::int16_t s : samples) putLittle(out, std::uint16_t(s), 2);
    return out;
}

// A square wave: 20 frames at -8000, then 20 at 8000, so a period is 40 frames whatever the rate.
Bytes toneWav(int frames, std::uint32_t rate) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[std::size_t(i)] = (i / 20) % 2 ? 8000 : -8000;
    return wav({.rate = rate, .data = pcm16(samples)});
}

// Tracks need their own end-of-track event; none is added here.
Bytes smf(std::uint16_t format, std::uint16_t division, const std::vector<Bytes>& tracks) {
    Bytes out;
    putTag(out, "MThd");
    putBig(out, 6, 4);
    putBig(out, format, 2);
    putBig(out, std::uint16_t(tracks.size()), 2);
    putBig(out, division, 2);
    for (const Bytes& t : tracks) {
        putTag(out, "MTrk");
        putBig(out, std::uint32_t(t.size()), 4);
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

// The delta is a single byte, so it must stay below 128; higher values would announce another
// byte.
Bytes endOfTrack(std::uint8_t delta) {
    return {delta, 0xff, 0x2f, 0x00};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

SoundFolder::SoundFolder() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() /
            ("km-audio-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(root_ / "snd");
    // Read before the move, since the destructor returns here.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
}

SoundFolder::~SoundFolder() {
    std::error_code ignored;
    // Leaves the directory before deleting it. Errors are ignored because a destructor must not
    // throw.
    std::filesystem::current_path(previous_, ignored);
    // Restores the owner's rights in case a test took them away, which could keep the files from
    // being removed.
    std::filesystem::permissions(root_ / "snd", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root_, ignored);
}

std::string SoundFolder::put(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Catches a failed open as well as a failed write.
    if (!out) throw std::runtime_error("cannot write " + name);
    return "snd\\" + name;
}

}  // namespace testing_media
