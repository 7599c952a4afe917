#pragma once
// Handing a window the keyboard on X11, where a window manager decides: the
// main window brought forward as by the player's own doing, or given the
// keyboard without coming forward. Elsewhere Qt's own activation.

class QWidget;

namespace ui {

// Raised and activated, asked of the window manager as the player's doing.
void bringForwardAsByThePlayer(QWidget* window);
// The keyboard without the front.
void takeKeyboardInPlace(QWidget* window);

}  // namespace ui
