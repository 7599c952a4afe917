// The real output, whatever this machine has: an SDL device, SDL's dummy
// driver or none at all. Players must keep real time in every case.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "media_bytes.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/media_player.h"

namespace {

using namespace testing_media;

// Polls until the player has ended, for at most a generous bound.
bool endsWithin(platform::audio::MediaPlayer& player, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (player.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !player.isPlaying();
}

// A short effect and a short piece of music, open.
struct TwoPieces {
    SoundFolder folder;
    platform::audio::MediaPlayer effect, music;
    TwoPieces() {
        effect.setFileName(folder.put("Short.wav", toneWav(4410)));
        music.setFileName(folder.put(
            "Short.mid",
            smf(0, 480, {{0x00, 0x90, 60, 100, 0x81, 0x70, 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00}})));
        std::string error;
        EXPECT_TRUE(effect.open(error)) << error;
        EXPECT_TRUE(music.open(error)) << error;
    }
};

TEST(AudioDevice, playersKeepRealTime) {
    platform::audio::startDevice();
    TwoPieces pieces;
    platform::audio::MediaPlayer& effect = pieces.effect;
    platform::audio::MediaPlayer& music = pieces.music;
    effect.play();
    music.play();
    EXPECT_TRUE(endsWithin(effect, std::chrono::seconds(10)));
    EXPECT_TRUE(endsWithin(music, std::chrono::seconds(10)));
    EXPECT_EQ(effect.position(), effect.length());
    EXPECT_EQ(music.position(), music.length());
    platform::audio::shutdown();
}

// Polls until the device runs or rests as wanted, for at most a generous bound.
bool deviceRunningWithin(bool running, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (platform::audio::deviceRunning() != running &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return platform::audio::deviceRunning() == running;
}

// After a silence the device rests; the next sound opens it again and plays
// whole, effect and music alike, and a paused piece resumes the same way.
TEST(AudioDevice, restsInSilenceAndWakesForTheNextSound) {
    platform::audio::restDeviceAfter(std::chrono::milliseconds(100));
    platform::audio::startDevice();
    if (!platform::audio::deviceRunning()) {
        platform::audio::shutdown();
        GTEST_SKIP() << "no sound device here";
    }
    TwoPieces pieces;
    platform::audio::MediaPlayer& effect = pieces.effect;
    platform::audio::MediaPlayer& music = pieces.music;
    for (platform::audio::MediaPlayer* player : {&effect, &music}) {
        ASSERT_TRUE(deviceRunningWithin(false, std::chrono::seconds(10)));
        player->play();
        EXPECT_TRUE(endsWithin(*player, std::chrono::seconds(10)));
        EXPECT_EQ(player->position(), player->length());
    }
    ASSERT_TRUE(deviceRunningWithin(false, std::chrono::seconds(10)));
    music.play();
    music.pause();
    const std::int64_t pausedAt = music.position();
    ASSERT_TRUE(deviceRunningWithin(false, std::chrono::seconds(10)));
    EXPECT_EQ(music.position(), pausedAt);  // time stands still while it rests
    music.resume();
    EXPECT_TRUE(endsWithin(music, std::chrono::seconds(10)));
    EXPECT_EQ(music.position(), music.length());
    platform::audio::shutdown();
    platform::audio::restDeviceAfter(std::chrono::seconds(5));
}

TEST(AudioDevice, startingTwiceAndShuttingDownTwiceIsHarmless) {
    platform::audio::startDevice();
    platform::audio::startDevice();
    platform::audio::shutdown();
    platform::audio::shutdown();
    platform::audio::startVirtual();
    platform::audio::startDevice();
    platform::audio::shutdown();
}

}  // namespace
