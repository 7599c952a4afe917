#pragma once
// Ending the program and its message boxes, for every window (the start-up
// is ui::Session's).

#include <QString>

#include "app/layout.h"

namespace ui {

inline const QString kTitle =
    QString::fromLatin1(app::layout::kTitle.data(), app::layout::kTitle.size());

// A start-up that a sound file stopped: shows the error (and, in the game,
// says it in one line on standard error), and the program counts as ended
// without having run.
void stopStartUp(const QString& error);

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

}  // namespace ui
