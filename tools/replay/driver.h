#pragma once
// Plays a replay script through the game's own windows and handlers, with
// ticked timers, a scripted clock and virtual time; on the offscreen platform
// unless it is watched (--show).

#include <iosfwd>

#include "tools/replay/script.h"

namespace ui {
class Session;
}

namespace replay {

// How a script is played: as fast as it runs, or on the screen at the pace
// it was recorded at, for watching.
enum class Pace { asFastAsItRuns, recorded };

// Sets up the platform for replay; call once, after the QApplication exists.
// At the recorded pace `wait` and the game's own sleeps take real time too,
// and the windows take no input but the script's.
void prepare(std::ostream& out, Pace pace = Pace::asFastAsItRuns);
// Runs the commands; events and dumps go to the stream given to prepare.
// Returns the exit status: 1 when a sound file stopped the start-up (where
// the game would have ended), else 0. The game stays for more commands
// until finish.
int run(const std::vector<Command>& commands);
// The game and its windows go; call while the application object stands.
void finish();
// The session the script plays in, once `start` has run; null after finish.
ui::Session* currentSession();
// Writes the state block.
void dump(std::ostream& out);

}  // namespace replay
