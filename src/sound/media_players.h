#pragma once
// The seven players on the desktop: a media player each, over the platform's
// audio (a device, or the silent output that follows virtual time).

#include <array>

#include "platform/audio/media_player.h"
#include "sound/effects.h"
#include "sound/players.h"

namespace sound {

class MediaPlayers final : public Players {
public:
    bool openAtStartUp(std::size_t entry, std::string& error) override;
    void startEffect(std::size_t effect) override;
    void waitWhileEffectPlays(std::size_t effect) override;
    void chooseMusic(int number) override;
    bool openMusic(std::string& error) override;
    void playMusic() override;
    void stopMusic() override;
    void musicSwitched(bool musicOn) override;
    void musicLoop(bool musicOn) override;
    std::string musicFile() const override;
    bool musicPlaying() const override;
    void victoryShown(bool musicOn) override;
    void victoryHidden() override;

    // The players themselves, for the tests and the measurements: those of
    // kEffectFiles by entry (the victory tune last), and the main window's
    // Musplayer.
    platform::audio::MediaPlayer& player(std::size_t entry) { return files_[entry]; }
    platform::audio::MediaPlayer& music() { return music_; }

private:
    std::array<platform::audio::MediaPlayer, kEffectFiles.size()> files_;
    platform::audio::MediaPlayer music_;
};

}  // namespace sound
