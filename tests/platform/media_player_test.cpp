// The player's operations on the silent virtual output, where a sound plays
// exactly as long as virtual time is moved.

#include "platform/audio/media_player.h"

#include <gtest/gtest.h>

#include "media_bytes.h"
#include "platform/audio/audio_format.h"
#include "platform/audio/audio_output.h"
#include "platform/media/wav_decoder.h"

namespace {

using namespace testing_media;
using platform::audio::MediaPlayer;

// One second of sound: 22050 frames at 22050 Hz, and two beats at 120 bpm.
const Bytes kSecondOfWav = toneWav(22050);
const Bytes kSecondOfMidi =
    smf(0, 480, {{0x00, 0x90, 60, 100, 0x87, 0x40, 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00}});

class VirtualOutput : public ::testing::Test {
protected:
    void SetUp() override { platform::audio::startVirtual(); }
    void TearDown() override { platform::audio::shutdown(); }

    static void advance(std::int64_t ms) { platform::audio::advanceVirtual(ms); }
    void openAs(MediaPlayer& player, const std::string& name, const Bytes& bytes) {
        player.setFileName(folder.put(name, bytes));
        std::string error;
        ASSERT_TRUE(player.open(error)) << error;
    }

    SoundFolder folder;
};

struct Piece {
    const char* name;
    const Bytes* bytes;
};

class EveryKind : public VirtualOutput, public ::testing::WithParamInterface<Piece> {
protected:
    void SetUp() override {
        VirtualOutput::SetUp();
        openAs(player, GetParam().name, *GetParam().bytes);
    }
    MediaPlayer player;
};

INSTANTIATE_TEST_SUITE_P(Media, EveryKind,
                         ::testing::Values(Piece{"Second.wav", &kSecondOfWav},
                                           Piece{"Second.mid", &kSecondOfMidi}),
                         [](const auto& info) { return info.index == 0 ? "Wav" : "Midi"; });

TEST_P(EveryKind, opensAtItsStartWithoutPlaying) {
    EXPECT_TRUE(player.isOpen());
    EXPECT_EQ(player.length(), 1000);
    EXPECT_EQ(player.position(), 0);
    EXPECT_FALSE(player.isPlaying());
    advance(500);
    EXPECT_EQ(player.position(), 0);
}

TEST_P(EveryKind, playsForExactlyItsLengthWhereverVirtualTimeStands) {
    // Starting at odd milliseconds, where ms do not fall on whole frames.
    for (int offset : {0, 1, 3, 7}) {
        SCOPED_TRACE(offset);
        player.rewind();
        advance(offset);
        player.play();
        EXPECT_TRUE(player.isPlaying());
        advance(999);
        EXPECT_TRUE(player.isPlaying());
        EXPECT_EQ(player.position(), 999);
        EXPECT_LT(player.position(), player.length());
        advance(1);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.position(), player.length());
        advance(1000);
        EXPECT_EQ(player.position(), player.length());
    }
}

// Whole milliseconds do not fall on whole frames: stepped one frame at a
// time, the position reaches the length with the very last frame and not a
// frame before, however it rounds on the way.
TEST_P(EveryKind, positionReachesTheLengthOnlyWithTheVeryLastFrame) {
    player.play();
    float out[2];
    for (int frame = 0; frame < platform::audio::kRate; ++frame) {
        ASSERT_TRUE(player.isPlaying()) << frame;
        ASSERT_LT(player.position(), player.length()) << frame;
        platform::audio::renderForTest(out, 1);
    }
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.position(), player.length());
}

TEST_P(EveryKind, playWhileSoundingDoesNotRestart) {
    player.play();
    advance(400);
    player.play();
    EXPECT_EQ(player.position(), 400);
    advance(599);
    EXPECT_TRUE(player.isPlaying());
    advance(1);
    EXPECT_FALSE(player.isPlaying());
}

TEST_P(EveryKind, playAtTheEndStartsAgainFromTheBeginning) {
    player.play();
    advance(1000);
    ASSERT_EQ(player.position(), player.length());
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.position(), 0);
    advance(999);
    EXPECT_TRUE(player.isPlaying());
    advance(1);
    EXPECT_EQ(player.position(), player.length());
}

TEST_P(EveryKind, stopHaltsWhereItIsAndPlayGoesOnFromThere) {
    player.play();
    advance(300);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    advance(500);
    EXPECT_EQ(player.position(), 300);
    player.play();
    advance(699);
    EXPECT_TRUE(player.isPlaying());
    advance(1);
    EXPECT_EQ(player.position(), player.length());
}

TEST_P(EveryKind, pauseHaltsAndResumeGoesOn) {
    player.play();
    advance(250);
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    advance(100);
    EXPECT_EQ(player.position(), 250);
    player.resume();
    EXPECT_TRUE(player.isPlaying());
    advance(749);
    EXPECT_TRUE(player.isPlaying());
    advance(1);
    EXPECT_EQ(player.position(), player.length());
}

TEST_P(EveryKind, resumeWithNothingToResumePlays) {
    player.resume();  // opened, never played
    EXPECT_TRUE(player.isPlaying());
    advance(200);
    player.stop();
    player.resume();  // stopped, not paused: plays on from there
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.position(), 200);
    advance(800);
    ASSERT_EQ(player.position(), player.length());
    player.resume();  // at the end: rewinds first, like play
    EXPECT_EQ(player.position(), 0);
    EXPECT_TRUE(player.isPlaying());
}

TEST_P(EveryKind, rewindGoesToTheStartWithoutPlaying) {
    player.play();
    advance(500);
    player.rewind();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.position(), 0);
    advance(100);
    EXPECT_EQ(player.position(), 0);
}

TEST_P(EveryKind, openingAgainClosesAndStandsAtTheStart) {
    player.play();
    advance(500);
    std::string error;
    ASSERT_TRUE(player.open(error)) << error;
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.position(), 0);
}

// Every operation on a player with nothing open is harmless and silent.
TEST_F(VirtualOutput, nothingOpenMeansNothingHappens) {
    MediaPlayer fresh;
    MediaPlayer failed;
    failed.setFileName("snd\\Missing.wav");
    std::string error;
    EXPECT_FALSE(failed.open(error));
    MediaPlayer closed;
    openAs(closed, "Second.wav", kSecondOfWav);
    closed.play();
    closed.close();
    for (MediaPlayer* player : {&fresh, &failed, &closed}) {
        player->play();
        player->pause();
        player->resume();
        player->rewind();
        player->stop();
        player->close();
        advance(10);
        EXPECT_FALSE(player->isOpen());
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->position(), 0);
        EXPECT_EQ(player->length(), 0);
    }
}

TEST_F(VirtualOutput, playersSoundIndependently) {
    MediaPlayer effect, music;
    openAs(effect, "Second.wav", kSecondOfWav);
    openAs(music, "Second.mid", kSecondOfMidi);
    music.play();
    advance(200);
    effect.play();
    advance(300);
    music.stop();
    EXPECT_TRUE(effect.isPlaying());
    advance(700);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.position(), effect.length());
    EXPECT_EQ(music.position(), 500);
}

// The kind comes from the bytes: MIDI behind a .wav name plays as MIDI.
TEST_F(VirtualOutput, kindIsToldFromTheContent) {
    const Bytes halfSecondOfWav = toneWav(11025);
    MediaPlayer midiNamedWav, wavNamedMidi;
    openAs(midiNamedWav, "Music.wav", kSecondOfMidi);
    openAs(wavNamedMidi, "Effect.mid", halfSecondOfWav);
    EXPECT_EQ(midiNamedWav.length(), 1000);
    EXPECT_EQ(wavNamedMidi.length(), 500);
}

// A sound is decoded only as it first plays; whichever way it starts, the
// output gets exactly the decoded samples, the mono ones on both sides.
TEST_F(VirtualOutput, aSoundDecodedAsItFirstPlaysSoundsItsSamples) {
    platform::media::DecodedSound decoded;
    std::string error;
    ASSERT_TRUE(platform::media::decodeWav(kSecondOfWav, decoded, error)) << error;
    ASSERT_EQ(decoded.channels, 1);
    for (const bool byResume : {false, true}) {
        SCOPED_TRACE(byResume ? "resume" : "play");
        MediaPlayer player;
        openAs(player, "Second.wav", kSecondOfWav);
        byResume ? player.resume() : player.play();
        std::vector<float> out(2 * 512, 0.0f);
        platform::audio::renderForTest(out.data(), 512);
        for (std::size_t i = 0; i < 512; ++i) {
            ASSERT_EQ(out[2 * i], decoded.samples[i]) << i;
            ASSERT_EQ(out[2 * i + 1], decoded.samples[i]) << i;
        }
    }
}

// After shutdown a player still answers, but time no longer moves it.
TEST_F(VirtualOutput, withoutAnOutputPlayersKeepNoTime) {
    MediaPlayer player;
    openAs(player, "Second.wav", kSecondOfWav);
    platform::audio::shutdown();
    player.play();
    advance(500);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.position(), 0);
}

}  // namespace
