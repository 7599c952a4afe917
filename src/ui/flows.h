#pragma once
// Which window comes next: the ways between the main window and the six
// secondary windows, and the ways back into play. The windows reach one
// another only through these.

namespace flows {

// From the main window: its Exit command and close box, About, Rules; the
// game won or lost.
void askExitFromMainWindow();
void showAbout();
void showRules();
void showVictory();
void showGameOver();

// After a finished game (victory or game-over window): the exit question whose
// "No" starts a new game.
void askExitAfterGame();

// The way back into play with a new game: reset the playfield, lay out a new
// labyrinth, enable the main window.
void newGame();

// Enables the main window, unless the victory or game-over window is up:
// behind a window that leaves the main window enabled (the close box's exit
// question) the game may have been won or lost meanwhile, and the main window
// must stay disabled until that window is answered. The same while the exit
// question of a finished game is up: the game is over until its "No" starts
// a new one.
void enableMainWindow();

// Brings the main window to the front (closing the about window).
void bringMainWindowForward();

}  // namespace flows
