#pragma once
// The game's seven players over a front end's device (sound/device.h): the
// five effects, the background music with its loop and switch, and the
// victory tune. Every decision above playing a file is made here, once for
// every front end; every command the game gives a player is traced for the
// replay driver. Effects are numbered as in kEffectFiles.

#include <cstddef>
#include <string>

#include "sound/device.h"

namespace sound {

class Players {
public:
    explicit Players(Device& device) : device_(device) {}

    // Opens the player of kEffectFiles[entry] once, at start-up. False with
    // the text of the failure in error.
    bool openAtStartUp(std::size_t entry, std::string& error);

    // An effect told to play ("sound NAME"); returns at once.
    void startEffect(std::size_t effect);
    // Blocks, handling nothing else, until the effect no longer plays
    // (waitWhilePlaying).
    void waitWhileEffectPlays(std::size_t effect);

    // The background music: "snd\<number>.mid" chosen, then opened (false
    // with the error text on failure), played, stopped at a win. Stopped,
    // the loop no longer restarts it until it is opened, played or resumed
    // again.
    void chooseMusic(int number);
    bool openMusic(std::string& error);
    void playMusic();
    void stopMusic();
    // The Music switch is the caller's: these take its setting and keep no
    // copy. After it was turned: pause or resume.
    void musicSwitched(bool musicOn);
    // The music timer's tick: a piece that has played to its end starts
    // again, while music is on.
    void musicLoop(bool musicOn);
    // The piece's file as the game names it, empty before one is chosen, and
    // whether it plays (the replay's dump).
    const std::string& musicFile() const { return musicFile_; }
    bool musicPlaying() const;

    // The victory window's tune, rewound on every show and played if music
    // is on; stopped on every hide.
    void victoryShown(bool musicOn);
    void victoryHidden();

private:
    Player& music() { return device_.player(kMusicPlayer); }
    Player& victoryTune() { return device_.player(kVictoryTune); }

    Device& device_;
    std::string musicFile_;
    bool musicStopped_ = false;
};

// Blocks until player no longer plays, bounded by what is left of it plus a
// margin from when it starts moving (an output that opens again first takes
// a bounded while) so that a stalled output cannot hang the game. A sound
// that does not play holds nothing.
void waitWhilePlaying(const Player& player);

}  // namespace sound
