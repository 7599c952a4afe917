#pragma once
// Plays a replay script through the game's own windows and handlers, on the
// offscreen platform, with ticked timers, a scripted clock and virtual time.

#include <iosfwd>

#include "tools/replay/script.h"

namespace replay {

// Sets up the platform for replay; call once, after the QApplication exists.
void prepare(std::ostream& out);
// Runs the commands; events and dumps go to the stream given to prepare.
void run(const std::vector<Command>& commands);
// Writes the state block.
void dump(std::ostream& out);

}  // namespace replay
