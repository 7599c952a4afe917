// The real output, whatever this machine has: an SDL device, SDL's dummy
// driver or none at all. Players must keep real time in every case.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "media_bytes.h"
#include "platform/audio_output.h"
#include "platform/media_player.h"

namespace {

using namespace testing_media;

// Polls until the player has ended, for at most a generous bound.
bool endsWithin(platform::MediaPlayer& player, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (player.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !player.isPlaying();
}

TEST(AudioDevice, playersKeepRealTime) {
    SoundFolder folder;
    platform::audio::startDevice();
    platform::MediaPlayer effect, music;
    effect.setFileName(folder.put("Short.wav", toneWav(4410)));
    music.setFileName(folder.put(
        "Short.mid",
        smf(0, 480, {{0x00, 0x90, 60, 100, 0x81, 0x70, 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00}})));
    std::string error;
    ASSERT_TRUE(effect.open(error)) << error;
    ASSERT_TRUE(music.open(error)) << error;
    effect.play();
    music.play();
    EXPECT_TRUE(endsWithin(effect, std::chrono::seconds(10)));
    EXPECT_TRUE(endsWithin(music, std::chrono::seconds(10)));
    EXPECT_EQ(effect.position(), effect.length());
    EXPECT_EQ(music.position(), music.length());
    platform::audio::shutdown();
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
