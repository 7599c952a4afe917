#pragma once
// The handlers' game logic, each one step of the game, acting through a Host.

namespace game {

class Host;

// New game (the main window's FormCreate): keys, music, state, labyrinth.
void newGame(Host& host);

// Movement: bounds tested on the hero control's pixels; no look at the grid.
void moveUp(Host& host);
void moveDown(Host& host);
void moveLeft(Host& host);
void moveRight(Host& host);

// The rule check of every Timer1 tick: wall, gate, pistol, key.
void ruleCheck(Host& host);

// The pistol: fire (the space bar) and one step of the bullet (Timer2).
void fire(Host& host);
void bulletTick(Host& host);

}  // namespace game
