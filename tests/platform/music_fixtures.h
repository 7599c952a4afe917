#pragma once
// For the tests of rendered music: a scratch folder as the user's cache
// while it lives, short pieces, their renderings and the mixer's output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "media_bytes.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/media_player.h"
#include "platform/audio/music_cache.h"
#include "platform/audio/piece_render.h"
#include "platform/audio/synth.h"
#include "platform/media/media_file.h"
#include "platform/os/cache.h"
#include "platform/os/file.h"
#include "platform/os/soundfonts.h"

namespace testing_media {

#ifdef _WIN32
inline constexpr const char* kCacheVariable = "LOCALAPPDATA";
inline void setVariable(const char* name, const std::string& value) {
    _putenv_s(name, value.c_str());
}
#else
inline constexpr const char* kCacheVariable = "XDG_CACHE_HOME";
inline void setVariable(const char* name, const std::string& value) {
    if (value.empty())
        unsetenv(name);
    else
        setenv(name, value.c_str(), 1);
}
#endif

// A fresh folder as the user's cache folder while it lives: no test reads
// or leaves anything in the real one.
class ScratchCache {
public:
    ScratchCache() {
        const char* previous = std::getenv(kCacheVariable);
        previous_ = previous ? previous : "";
        root_ = std::filesystem::temp_directory_path() /
                ("km-cache-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_);
        setVariable(kCacheVariable, root_.string());
    }
    ~ScratchCache() {
        platform::audio::music_cache::waitUntilIdle();
        setVariable(kCacheVariable, previous_);
        std::error_code ec;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root_, ec);
    }
    ScratchCache(const ScratchCache&) = delete;
    ScratchCache& operator=(const ScratchCache&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::string previous_;
};

inline bool haveSoundfont() {
    for (const std::string& path : platform::os::soundfontPaths())
        if (platform::os::isRegularFile(path.c_str())) return true;
    return false;
}

// An organ chord (which holds steady) from 0 to 1 s, then a higher note from
// 1.2 s to 1.37 s: a short piece with held notes and a ringing end.
inline Bytes shortPiece() {
    return smf(0, 480, {{0x00, 0xc0, 19,   0x00, 0x90, 60,   100,  0x00, 0x90, 64,   100,  0x87,
                         0x40, 0x80, 60,   0,    0x00, 0x80, 64,   0,    0x81, 0x40, 0x90, 72,
                         100,  0x81, 0x20, 0x80, 72,   0,    0x00, 0xff, 0x2f, 0x00}});
}

inline platform::media::MidiSequence parsed(const Bytes& bytes) {
    platform::media::MediaData media;
    std::string error;
    platform::media::decodeMedia(bytes, media, error);
    return media.midi;
}

// The piece rendered on a synthesizer of its own.
inline platform::audio::RenderedPiece rendering(const platform::media::MidiSequence& piece) {
    platform::audio::RenderedPiece out;
    if (std::unique_ptr<platform::audio::Synth> synth = platform::audio::Synth::load())
        platform::audio::renderPiece(piece, *synth, out);
    return out;
}

// Opens the piece with the cache on and waits for its lookup (and its
// rendering, the first time). False when it cannot be opened.
inline bool openCached(platform::audio::MediaPlayer& player, const std::string& name) {
    platform::audio::music_cache::enable(true);
    player.setFileName(name);
    std::string error;
    if (!player.open(error)) return false;
    platform::audio::music_cache::waitUntilIdle();
    return true;
}

// The next frames of the mix, as the output would hear them.
inline std::vector<float> mixedFrames(std::int64_t frames) {
    std::vector<float> out(std::size_t(frames) * 2);
    platform::audio::renderForTest(out.data(), int(frames));
    return out;
}
inline std::vector<float> mixed(double seconds) {
    return mixedFrames(std::int64_t(seconds * platform::audio::kRate));
}

// How far out strays from the rendering's frames from frame on.
inline double largestDifference(const std::vector<float>& out,
                                const platform::audio::RenderedPiece& piece, std::int64_t from) {
    double largest = 0;
    const std::size_t n =
        std::min(out.size(), piece.samples.size() - std::size_t(from) * platform::audio::kChannels);
    for (std::size_t i = 0; i < n; ++i)
        largest = std::max(
            largest, double(std::abs(out[i] - platform::audio::sampleValue(
                                                  piece.samples[std::size_t(from) * 2 + i]))));
    return largest;
}

inline double rmsOf(const std::vector<float>& stereo, double fromSeconds, double toSeconds) {
    const auto from = std::size_t(fromSeconds * platform::audio::kRate) * 2;
    const auto to = std::min(stereo.size(), std::size_t(toSeconds * platform::audio::kRate) * 2);
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(stereo[i]) * stereo[i];
    return std::sqrt(sum / double(std::max<std::size_t>(1, to - from)));
}

// A rendering's samples as the mixer adds them.
inline std::vector<float> samplesOf(platform::audio::PieceSource& piece) {
    std::vector<float> out(std::size_t(piece.frames) * platform::audio::kChannels);
    if (!piece.addTo(out.data(), 0, int(piece.frames))) out.clear();
    return out;
}
inline std::vector<float> samplesOf(const platform::audio::RenderedPiece& piece) {
    std::vector<float> out;
    for (std::int16_t s : piece.samples) out.push_back(platform::audio::sampleValue(s));
    return out;
}

// A test of music in virtual time, with a soundfont (skipped without), the
// cache off again at its end.
template <class Base = ::testing::Test>
class MusicTest : public Base {
protected:
    void SetUp() override {
        if (!haveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
        platform::audio::startVirtual();
    }
    void TearDown() override {
        platform::audio::music_cache::enable(false);
        platform::audio::shutdown();
    }
};

// The largest step quantising to 16 bits can make, with a margin.
inline constexpr double kQuantum = 1.5 / 32767;

}  // namespace testing_media
