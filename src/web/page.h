#pragma once
// What the page's parts share: the game that runs in it.

namespace app {
class Game;
}

namespace web {

// The running game; null before it starts and once it has ended.
app::Game* game();

}  // namespace web
