#pragma once
// Start-up and shutdown of the program, shared by the game and the replay
// driver.

#include <QString>

namespace app {

inline const QString kTitle = QStringLiteral("Kestrel-Mazes");

// Creates the seven windows in their order, main window first (its creation
// runs the first new game). On a sound file that cannot be opened, shows the
// error and returns false; no window is shown then.
bool createWindows();
// What can wait until the main window has first been painted; the game runs
// it then, the replay driver right after its start.
void finishStartUp();

// Ends the program at once: no further window, no close query of the main
// window; every open player is closed on the way out.
void endProgram();
bool ended();

// A modal message box titled with the application's title, no icon, one OK
// (the joke messages), and the error box of a sound file. The replay driver
// prints them as events instead.
void showMessage(const QString& text);
void showError(const QString& text);
void setBoxesPrinted(bool printed);

}  // namespace app
