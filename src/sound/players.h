#pragma once
// The game's seven players as one front end plays them: the five effects, the
// background music with its loop and switch, and the victory tune. The
// desktop plays them through the media players (sound::MediaPlayers); the
// browser through its own audio. Effects are numbered as in kEffectFiles.

#include <cstddef>
#include <string>

namespace sound {

class Players {
public:
    // Opens the player of kEffectFiles[entry] once, at start-up. False with
    // the media layer's text of the failure in error.
    virtual bool openAtStartUp(std::size_t entry, std::string& error) = 0;

    // An effect told to play ("sound NAME"); returns at once.
    virtual void startEffect(std::size_t effect) = 0;
    // Blocks, handling nothing else, until the effect no longer plays.
    virtual void waitWhileEffectPlays(std::size_t effect) = 0;

    // The background music: "snd\<number>.mid" chosen, then opened (false
    // with the error text on failure), played, stopped at a win.
    virtual void chooseMusic(int number) = 0;
    virtual bool openMusic(std::string& error) = 0;
    virtual void playMusic() = 0;
    virtual void stopMusic() = 0;
    // After the Music switch was turned: pause or resume.
    virtual void musicSwitched(bool musicOn) = 0;
    // The music timer's tick: a piece that has played to its end starts again.
    virtual void musicLoop(bool musicOn) = 0;
    // The piece's file as the game names it, empty before one is chosen, and
    // whether it plays (the replay's dump).
    virtual std::string musicFile() const = 0;
    virtual bool musicPlaying() const = 0;

    // The victory window's tune, rewound on every show and played if music
    // is on; stopped on every hide.
    virtual void victoryShown(bool musicOn) = 0;
    virtual void victoryHidden() = 0;

protected:
    ~Players() = default;
};

}  // namespace sound
