#pragma once
// Plays a script against the game alone: the application core with a front
// end that shows nothing, no toolkit at all. It prints the same bytes as the
// driver that plays the script through the Qt windows; the test command
// compares the two on every scenario.

#include <ostream>
#include <vector>

#include "tools/replay/script.h"

namespace replay {

// Runs the commands in virtual time, printing events and dumps to out. The
// exit status: 0, or 1 when a sound file stopped the start-up.
int runBare(const std::vector<Command>& commands, std::ostream& out);

}  // namespace replay
