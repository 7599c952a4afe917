#pragma once
// Which window comes next: the ways between the main window and the six
// secondary windows, and the ways back into play. The windows reach one
// another only through these.

namespace flows {

// Makes, once, what the main window's first paint does not need: the
// secondary windows after form2, in their order, and the main window's icon.
// The start-up does it once the main window has been painted; every way to
// one of these windows does it first, for a key or a win that comes sooner.
void makeLateWindows();
// The same, one window a turn of the event loop: what the start-up does.
void makeLateWindowsInTurns();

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
// labyrinth, enable the main window, which takes the keyboard.
void newGame();

// Enables the main window, unless the victory or game-over window is up:
// behind a window that leaves the main window enabled (the close box's exit
// question) the game may have been won or lost meanwhile, and the main window
// must stay disabled until that window is answered. The same while the exit
// question of a finished game is up: the game is over until its "No" starts
// a new one. Enabled, the main window takes the keyboard.
void enableMainWindow();

// Brings the main window to the front (closing the about window).
void bringMainWindowForward();

// Once the window in front has gone (a secondary window, a message box),
// the main window takes the keyboard, without coming to the front, if it is
// enabled and no other window of the game is up. Done when the current
// handler has finished, so that the window that goes is hidden first.
void giveMainWindowTheKeyboard();

}  // namespace flows
