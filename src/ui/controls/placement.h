#pragma once
// Where a window goes when it is shown, and that it comes up in front with
// the keyboard. It knows no window of the game; the main window is the
// application's QMainWindow.

class QWidget;

// Puts window, before it is shown, where it belongs: the first time centred,
// frame included, on the screen's work area; later where the player left it.
void placeWindow(QWidget* window);

// Shows window without waiting for it, placed by placeWindow, stacked above
// the main window and active. A window already up is only brought forward.
// The keyboard focus goes back to the control that had it when the window
// was hidden, the first time to the first control in tab order; the game
// then puts it on the button it chooses (app::Frontend::focusButton).
void showWindow(QWidget* window);

namespace controls {

// The application's main window, if it has been made.
QWidget* mainWindow();

}  // namespace controls
