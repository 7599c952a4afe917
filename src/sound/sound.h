#pragma once
// The game's sounds on top of the media players: the files, the effects, the
// background music with its loop and switch, and the victory tune. Every
// command the game gives a player is traced for the replay driver.

#include <string>
#include <string_view>

#include "platform/audio/media_player.h"

namespace sound {

// Names player and opens it once at start-up. False with the error text set
// when the file cannot be opened.
bool openAtStartUp(platform::audio::MediaPlayer& player, std::string_view file, std::string& error);

// An effect told to play ("sound NAME").
void startEffect(platform::audio::MediaPlayer& player, std::string_view name);
// Blocks until player no longer plays, bounded by its length plus a margin
// from when it starts moving (an output that opens again first takes a
// bounded while) so that a stalled output cannot hang the game.
void waitWhilePlaying(platform::audio::MediaPlayer& player);

// Background music of the main window.
void chooseMusic(platform::audio::MediaPlayer& player, int number);  // "snd\<n>.mid"
// Opens the chosen piece; false with the error text set on failure.
bool openMusic(platform::audio::MediaPlayer& player, std::string& error);
void playMusic(platform::audio::MediaPlayer& player);
// Stopped at a win: the loop no longer restarts the piece, until it is
// opened or played (or resumed) again.
void stopMusic(platform::audio::MediaPlayer& player);
// The Music switch is the caller's: these take its setting and keep no copy.
// Music1Click after the switch has been flipped: pause or resume.
void musicSwitched(platform::audio::MediaPlayer& player, bool musicOn);
// Timer3Timer: restarts a piece that has played to its end, while music is on.
void musicLoop(platform::audio::MediaPlayer& player, bool musicOn);

// The victory window's tune: rewound on every show and played if music is
// on; stopped on every hide.
void victoryShown(platform::audio::MediaPlayer& player, bool musicOn);
void victoryHidden(platform::audio::MediaPlayer& player);

}  // namespace sound
