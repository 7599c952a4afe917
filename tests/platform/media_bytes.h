#pragma once
// Small WAV and MIDI files built byte by byte, and a scratch folder to put
// them in, for the media tests.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_media {

using Bytes = std::vector<std::uint8_t>;

struct WavSpec {
    std::uint16_t tag = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
    bool extensible = false;
    Bytes data;
};

Bytes wav(const WavSpec& spec);
// 16-bit mono PCM samples as data bytes.
Bytes pcm16(const std::vector<std::int16_t>& samples);
// A mono 16-bit WAV of frames frames of a steady tone at rate.
Bytes toneWav(int frames, std::uint32_t rate = 22050);

// A Standard MIDI File of the given track bodies (each without its MTrk head).
Bytes smf(std::uint16_t format, std::uint16_t division, const std::vector<Bytes>& tracks);
// The end-of-track meta event after delta ticks.
Bytes endOfTrack(std::uint8_t delta = 0);
Bytes concat(std::initializer_list<Bytes> parts);

// A fresh folder with an snd subfolder; the working directory while it lives.
class SoundFolder {
public:
    SoundFolder();
    ~SoundFolder();
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    // Writes snd/<name>; returns the name as the game spells it, "snd\<name>".
    std::string put(const std::string& name, const Bytes& bytes) const;
    std::filesystem::path path(const std::string& name) const { return root_ / "snd" / name; }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

}  // namespace testing_media
