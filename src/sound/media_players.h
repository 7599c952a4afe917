#pragma once
// The device of the desktop, the bare replay driver and the Windows build:
// the platform's media players, over its audio (a device, or the silent
// output that follows virtual time).

#include <array>

#include "platform/audio/media_player.h"
#include "sound/device.h"

namespace sound {

// One of the platform's media players as a sound::Player.
class PlatformPlayer final : public Player {
public:
    explicit PlatformPlayer(platform::audio::MediaPlayer& media) : media_(media) {}

    bool open(const std::string& file, std::string& error) override;
    bool isOpen() const override { return media_.isOpen(); }
    void play() override { media_.play(); }
    void stop() override { media_.stop(); }
    void pause() override { media_.pause(); }
    void resume() override { media_.resume(); }
    void rewind() override { media_.rewind(); }
    std::int64_t position() const override { return media_.position(); }
    std::int64_t length() const override { return media_.length(); }
    bool isPlaying() const override { return media_.isPlaying(); }

private:
    platform::audio::MediaPlayer& media_;
};

class MediaPlayers final : public Device {
public:
    MediaPlayers();
    Player& player(std::size_t which) override { return players_[which]; }

    // The media players themselves, for the tests and the measurements:
    // those of kEffectFiles by entry (the victory tune last), and the main
    // window's Musplayer.
    platform::audio::MediaPlayer& media(std::size_t entry) { return media_[entry]; }
    platform::audio::MediaPlayer& music() { return media_[kMusicPlayer]; }

private:
    std::array<platform::audio::MediaPlayer, kPlayers> media_;
    std::array<PlatformPlayer, kPlayers> players_;
};

}  // namespace sound
