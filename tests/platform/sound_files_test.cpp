// The sound files of snd/: made by the generator, byte for byte, each
// opening as the kind and length it should; and MIDI really synthesised.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "media_bytes.h"
#include "platform/audio/audio_format.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/media_player.h"
#include "platform/audio/synth.h"
#include "platform/media/media_file.h"
#include "platform/media/midi_file.h"
#include "platform/os/soundfonts.h"
#include "sound/effects.h"

namespace {

using namespace testing_media;
namespace fs = std::filesystem;
using platform::media::MediaKind;

// Every file of the table of effects, and the background pieces.
std::vector<std::string> soundNames() {
    std::vector<std::string> names;
    for (const sound::EffectFile& effect : sound::kEffectFiles)
        names.emplace_back(sound::baseName(effect.file));
    // The three pieces are added by hand because the effects table does not list them. The
    // generator test compares its file count with the size of this list, so a name appearing twice
    // would make that comparison fail.
    for (const char* piece : {"1.mid", "2.mid", "3.mid"}) names.emplace_back(piece);
    return names;
}

// A file that cannot be opened reads as empty bytes, with no error raised. Callers that need the
// file to exist have to check for emptiness themselves.
Bytes readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(SoundFiles, generatorWritesSndByteForByte) {
    SoundFolder folder;
    const std::string program = fs::path(KM_SNDGEN).make_preferred().string();
    std::string command = "\"" + program + "\" \"" + (folder.root() / "snd").string() + "\"";
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd.exe takes the outer quotes off
#endif
    // Fatal on failure, because the checks below would only compare what a failed run left behind.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(folder.root() / "snd"))
        made.push_back(entry.path().filename().string());
    const std::vector<std::string> names = soundNames();
    // Equal counts, together with finding each name below, show that the generator wrote no file
    // beyond the list.
    EXPECT_EQ(made.size(), names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Bytes fresh = readAll(folder.path(name));
        // Without this check, a file missing from both folders would pass, since two empty reads
        // compare equal.
        EXPECT_FALSE(fresh.empty());
        // Compared inside EXPECT_TRUE so that a mismatch does not print the contents of both
        // files; the trace gives the name.
        EXPECT_TRUE(fresh == readAll(fs::path(KM_SND_DIR) / name));
    }
}

// Both bounds are inclusive and in milliseconds, the unit of the player's length().
struct Expected {
    const char* name;
    MediaKind kind;
    std::int64_t shortestMs, longestMs;
};

const Expected kExpected[] = {
    {"Criterr.wav", MediaKind::Wave, 900, 1100},  // also the death pause
    {"Gun.wav", MediaKind::Wave, 100, 600},      {"Gunshot.wav", MediaKind::Wave, 100, 800},
    {"Emgun.wav", MediaKind::Wave, 30, 200},     {"Chimes.wav", MediaKind::Wave, 300, 1500},
    {"1.mid", MediaKind::Midi, 60000, 120000},   {"2.mid", MediaKind::Midi, 60000, 120000},
    {"3.mid", MediaKind::Midi, 60000, 120000},   {"Victory.mid", MediaKind::Midi, 5000, 15000},
};

class SoundFile : public ::testing::TestWithParam<Expected> {};

// GoogleTest allows only letters, digits and underscores in these names, so the dot is dropped and
// the kind becomes the suffix: "Gun.wav" gives "GunWav" and "1.mid" gives "1Mid".
INSTANTIATE_TEST_SUITE_P(Snd, SoundFile, ::testing::ValuesIn(kExpected), [](const auto& info) {
    std::string name = info.param.name;
    return name.substr(0, name.find('.')) + (info.param.kind == MediaKind::Wave ? "Wav" : "Mid");
});

TEST_P(SoundFile, opensAsItsKindAndLasts) {
    const std::string path = std::string(KM_SND_DIR) + "/" + GetParam().name;
    platform::media::MediaData media;
    std::string error;
    ASSERT_TRUE(platform::media::loadMedia(path, media, error)) << error;
    EXPECT_EQ(media.kind, GetParam().kind);
    // The player opens the path on its own, apart from the load above, so both ways into the file
    // are tested.
    platform::audio::MediaPlayer player;
    player.setFileName(path);
    ASSERT_TRUE(player.open(error)) << error;
    EXPECT_GE(player.length(), GetParam().shortestMs);
    EXPECT_LE(player.length(), GetParam().longestMs);
}

// The soundfont the synthesizer loads, or empty when there is none.
fs::path soundfont() {
    // The first path in the list that is a regular file wins. Links are resolved so that the file
    // name compared in the voice test is that of the real font, not of a link such as a system
    // default.
    for (const std::string& path : platform::os::soundfontPaths())
        if (fs::is_regular_file(path)) return fs::canonical(path);
    return {};
}

bool soundfontInstalled() {
    return !soundfont().empty();
}

// Root mean square over both channels of interleaved samples. Times are cut to whole frames before
// doubling, so a window starts on a frame's first sample. The window must hold at least one frame,
// or the division is by zero, and must end within the buffer, which is not checked.
double rms(const std::vector<float>& stereo, double fromSeconds, double toSeconds) {
    const auto from = std::size_t(fromSeconds * platform::audio::kRate) * 2;
    const auto to = std::size_t(toSeconds * platform::audio::kRate) * 2;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(stereo[i]) * stereo[i];
    return std::sqrt(sum / double(to - from));
}

class Rendering : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp before the output starts and the test body does not run, but
        // GoogleTest still calls TearDown, so shutdown() is also reached with nothing started
        // here.
        if (!soundfontInstalled()) GTEST_SKIP() << "no General MIDI soundfont installed";
        platform::audio::startVirtual();
    }
    void TearDown() override { platform::audio::shutdown(); }

    // Returns the result because a fatal assertion cannot be used in a function that returns a
    // value; tests wrap the call in ASSERT_TRUE to stop there.
    static bool open(platform::audio::MediaPlayer& player, const std::string& path) {
        player.setFileName(path);
        std::string error;
        const bool opened = player.open(error);
        EXPECT_TRUE(opened) << error;
        return opened;
    }

    // Begins with play(), so tests that go on after a pause or stop call renderForTest themselves.
    // The buffer holds two samples per frame, while the call takes frames.
    std::vector<float> render(platform::audio::MediaPlayer& player, double seconds) {
        player.play();
        std::vector<float> out(std::size_t(seconds * platform::audio::kRate) * 2);
        platform::audio::renderForTest(out.data(), int(out.size() / 2));
        return out;
    }
};

// Silence, a chord from 0.5 s to 1 s, silence: the sound is where the notes are.
TEST_F(Rendering, midiSoundsWhereItsNotesAre) {
    SoundFolder folder;
    // At 480 ticks per quarter and MIDI's default 120 beats a minute, the delta 0x83 0x60 is 3 *
    // 128 + 96 = 480 ticks, or 0.5 s. The chord starts at 0.5 s, ends at 1 s, and the track ends
    // at 1.5 s. The second and third notes reuse the status byte before them.
    const Bytes chord =
        smf(0, 480, {{0x00, 0xc0, 19,  // an organ, which holds steady
                      0x83, 0x60, 0x90, 60, 110, 0x00, 64, 110, 0x00, 67,   110,  0x83, 0x60, 0x80,
                      60,   0,    0x00, 64, 0,   0x00, 67, 0,   0x83, 0x60, 0xff, 0x2f, 0x00}});
    platform::audio::MediaPlayer player;
    ASSERT_TRUE(open(player, folder.put("Chord.mid", chord)));
    const std::vector<float> out = render(player, 2.0);
    EXPECT_LT(rms(out, 0.0, 0.49), 1e-4);
    EXPECT_GT(rms(out, 0.55, 0.95), 0.01);
    // Measured against the chord instead of near silence, which leaves room for a fading tail.
    EXPECT_LT(rms(out, 1.8, 2.0), rms(out, 0.55, 0.95) / 10);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.position(), player.length());
}

// Music is synthesised ahead of what has been heard. A pause goes back to
// what was heard: a note already sent to the synthesizer sounds after the
// resume, where it belongs.
TEST_F(Rendering, resumeSoundsTheNotesSentAheadOfThePause) {
    SoundFolder folder;
    // The deltas are 288, 480 and 192 ticks: 0.3 s of silence, a note of 0.5 s, then 0.2 s to the
    // end, 1 s in all.
    const Bytes note = smf(0, 480,
                           {{0x00, 0xc0, 19, 0x82, 0x20, 0x90, 60, 110, 0x83, 0x60, 0x80, 60, 0,
                             0x81, 0x40, 0xff, 0x2f, 0x00}});  // 0.3 s to 0.8 s
    platform::audio::MediaPlayer player;
    ASSERT_TRUE(open(player, folder.put("Note.mid", note)));
    const std::vector<float> before = render(player, 0.25);
    EXPECT_LT(rms(before, 0.0, 0.25), 1e-4);
    player.pause();
    EXPECT_EQ(player.position(), 250);
    player.resume();
    std::vector<float> after(std::size_t(platform::audio::kRate) * 2);
    platform::audio::renderForTest(after.data(), platform::audio::kRate);
    // The resume starts at 0.25 s, so the note is due 0.05 s into this buffer and ends at 0.55 s.
    // Both windows keep clear of those edges. The 0.75 s left fit in the 1 s rendered, so the
    // player finishes.
    EXPECT_LT(rms(after, 0.0, 0.04), 1e-4);
    EXPECT_GT(rms(after, 0.1, 0.5), 0.01);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.position(), player.length());
}

// The victory tune sounds all through, and a stop silences it at once.
TEST_F(Rendering, victoryTuneSoundsUntilStopped) {
    platform::audio::MediaPlayer player;
    ASSERT_TRUE(open(player, std::string(KM_SND_DIR) + "/Victory.mid"));
    // Four seconds is less than the shortest length accepted for this tune above, so it is still
    // playing when stopped.
    const std::vector<float> out = render(player, 4.0);
    for (int second = 0; second < 4; ++second)
        EXPECT_GT(rms(out, second, second + 1), 0.01) << second;
    player.stop();
    std::vector<float> after(std::size_t(platform::audio::kRate) * 2);
    platform::audio::renderForTest(after.data(), platform::audio::kRate);
    // The first 10 ms after the stop are left unmeasured.
    EXPECT_LT(rms(after, 0.01, 1.0), 1e-3);
}

// The synthesizer's work grows with the voices sounding. Each background
// piece, played through it from start to end, never needs more voices than
// it has (no note is cut short for another) and, with the soundfont the game
// installs, keeps under 15 sounding on average.
class BackgroundPiece : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Snd, BackgroundPiece, ::testing::Values("1.mid", "2.mid", "3.mid"),
                         [](const auto& info) {
                             return "piece" + std::string(info.param).substr(0, 1);
                         });

TEST_P(BackgroundPiece, staysWithinItsVoices) {
    if (!soundfontInstalled()) GTEST_SKIP() << "no General MIDI soundfont installed";
    // Drives the synthesizer directly, without a player or output, so that voices() can be read
    // after each block.
    const std::unique_ptr<platform::audio::Synth> synth = platform::audio::Synth::load();
    ASSERT_TRUE(synth);
    platform::media::MidiSequence piece;
    std::string error;
    ASSERT_TRUE(
        platform::media::parseMidi(readAll(fs::path(KM_SND_DIR) / GetParam()), piece, error))
        << error;
    std::vector<float> out(std::size_t(platform::audio::kMaxBlockFrames) * 2);
    std::size_t next = 0;
    std::int64_t at = 0;
    double voiceFrames = 0;
    int most = 0;
    while (at < piece.frames) {
        // Sends what is due by this frame before rendering it. The loop relies on events being in
        // order of frame: afterwards the next event lies strictly later, so the step below is at
        // least one frame.
        for (; next < piece.events.size() && piece.events[next].frame <= at; ++next) {
            const platform::media::MidiEvent& e = piece.events[next];
            synth->send(0, e.status, e.data1, e.data2);
        }
        // A block ends at the next event, at the end of the piece or after 256 frames, whichever
        // is first. At frame 1000 with an event at 1100, the step is 100 and the event is sent
        // exactly on its frame. The cap also sets how often voices are sampled.
        std::int64_t step = std::min<std::int64_t>(256, piece.frames - at);
        if (next < piece.events.size()) step = std::min(step, piece.events[next].frame - at);
        synth->render(out.data(), int(step));
        most = std::max(most, synth->voices());
        // Weighted by block length, since blocks are uneven: 10 voices for 200 frames and 20 for
        // 56 average about 12.2, not 15. The steps add up to exactly piece.frames, the divisor
        // below.
        voiceFrames += double(synth->voices()) * double(step);
        at += step;
    }
    // Strictly below the limit, because a full count could not show whether a note had been cut
    // short.
    EXPECT_LT(most, platform::audio::Synth::kPolyphony);
    const double average = voiceFrames / double(piece.frames);
    // How many voices a note takes depends on the soundfont, so with another one the average is
    // only printed.
    if (soundfont().filename() == "TimGM6mb.sf2")
        EXPECT_LT(average, 15.0);
    else
        std::printf("%s: %.1f voices on average with %s\n", GetParam(), average,
                    soundfont().string().c_str());
}

}  // namespace
