#pragma once
// A script's input commands against a running game: what every driver that
// plays scripts through the core shares (kestrel-mazes-replay-core, the
// page's watching of a recording).

#include "app/game.h"
#include "tools/replay/script.h"

namespace replay {

// Plays one of `key`, `tick`, `menu`, `close`, `press` and `click` as the
// player's input; false for the others (`clock`, `start`, `wait`, `dump`),
// which belong to the driver, the keeper of the clock and the output.
bool act(app::Game& game, const Command& command);

}  // namespace replay
