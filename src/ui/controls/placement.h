#pragma once
// Where a window goes when it is shown. It knows no window of the game; the
// main window is the application's QMainWindow.

class QWidget;

// Puts window, before it is shown, where it belongs: the first time centred,
// frame included, on the screen's work area; later where the player left it.
void placeWindow(QWidget* window);

// Shows window without waiting for it. The first time it is centred on the
// screen; later it comes back where the player left it. A window already up
// is only brought forward. The window takes the keyboard, its focus where it
// was set before (a dialog with none puts it on its default button).
void showWindow(QWidget* window);

namespace controls {

// The application's main window, if it has been made.
QWidget* mainWindow();

}  // namespace controls
