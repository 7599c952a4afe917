#pragma once
// Play in-process, for the random-play fuzz target and the soak: the game is
// started once with the replay driver's platform (offscreen windows, ticked
// timers, virtual time, silent sound), lines of replay script run one at a
// time, and the game's invariants are checked after every one.

#include <iosfwd>
#include <string>

namespace ui {
class Session;
}

namespace play {

// Creates the application in the source folder (where snd/ is) and starts
// the game. Later calls do nothing: windows are created once per process.
void startOnce();

// The game and its windows, once started.
ui::Session& session();

// Back to play from wherever the last round left the game: every secondary
// window answered the way that goes on playing, a flying bullet landed, both
// switches on; then a new labyrinth seeded from clock (0..86399999).
void newRound(int clock);

// Runs one line of script and checks the invariants; on a broken one prints
// the round's script and aborts. A line that could end the program is not
// run, since this process has to go on: false then.
bool step(const std::string& line);

// The first invariant of the game state that does not hold; empty if none.
std::string brokenInvariant();

// Ends the game and the application, as at the end of the driver's main:
// before static destructors run, since only then does the font database give
// back what it holds from fontconfig (else the leak check at exit reports it).
// Done at exit too, if not before; once is enough.
void finish();

// Writes every line run from now on to script (the soak's replay file);
// call before startOnce to have the whole run.
void recordTo(std::ostream* script);

}  // namespace play
