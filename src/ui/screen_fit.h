#pragma once
// The scale the windows are drawn at, chosen before the application object
// exists: --scale N (the desktop action's double size among them) takes the
// largest whole scale up to N at which the main window, frame included, fits
// the screen's work area.

#include <QSize>
#include <optional>

namespace ui {

// The main window's size at scale 1 without its frame: the client area and
// the menu bar above it.
inline constexpr QSize kMainWindowAtOne(521, 377 + 20);
// The frame a window manager puts around it, guessed (it is known only once
// the window is up): a title bar and thin borders, in screen pixels.
inline constexpr QSize kFrameGuess(8, 32);

// The largest whole scale from 1 up to requested at which window (at scale 1)
// with frame around it fits area; 1 when none does.
int fittingScale(int requested, QSize window, QSize frame, QSize area);

// The work area of the screen the game opens on, asked of the display before
// the application object exists; nullopt where it cannot be known (no X
// display).
std::optional<QSize> workAreaBeforeStart();

// requested, or the largest scale below it that fits the work area; a scale
// that does not fit is said in one line on standard error.
int scaleThatFits(const char* program, int requested);

}  // namespace ui
