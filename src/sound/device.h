#pragma once
// What a front end gives the game to sound with: players that each open one
// file and play it, the shape of a platform's sound module. They decide
// nothing: when to loop, rewind or wait is the game's (sound::Players).

#include <cstddef>
#include <cstdint>
#include <string>

#include "sound/effects.h"

namespace sound {

class Player {
public:
    // Closes what was open, then opens file as the game names it
    // ("snd\Gun.wav"), standing at its start. False when it cannot, with the
    // front end's text of the failure in error, or error left empty when it
    // has none.
    virtual bool open(const std::string& file, std::string& error) = 0;
    virtual bool isOpen() const = 0;

    // Plays from where it stands (from the start when it stands at its end);
    // returns at once.
    virtual void play() = 0;
    // Halts where it is.
    virtual void stop() = 0;
    virtual void pause() = 0;
    // Goes on from a pause; otherwise plays.
    virtual void resume() = 0;
    // Back to the start, halted.
    virtual void rewind() = 0;

    // In ms; equal once it has played to its end. A sound that is not there
    // yet (the page's, still on its way) is not playing and 0 long.
    virtual std::int64_t position() const = 0;
    virtual std::int64_t length() const = 0;
    virtual bool isPlaying() const = 0;

protected:
    ~Player() = default;
};

// A front end's players: one for each entry of kEffectFiles, then the
// background music's.
inline constexpr std::size_t kMusicPlayer = kEffectFiles.size();
inline constexpr std::size_t kPlayers = kMusicPlayer + 1;

class Device {
public:
    virtual Player& player(std::size_t which) = 0;

protected:
    ~Device() = default;
};

}  // namespace sound
