#pragma once
// The seven windows made as the program makes them, on a silent output in
// virtual time with timers that tick only by hand: for the window tests and
// the grab tool.

#include <QImage>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "app/names.h"

class StatusBar;
class MainWindow;
namespace ui {
class Session;
}

namespace uiwindows {

struct NamedWindow {
    const char* name;
    QWidget* window;
};

// Once per process, after the application object exists; the session goes
// again with releaseProgram, before the application object does.
void prepareProgram();
void releaseProgram();

// The main window first, then the six in the program's order; all of them
// deleted again, after a turn of the event loop.
void createWindows();
void destroyWindows();

// The game, its players and its windows.
ui::Session& session();
MainWindow* mainWindow();
// A window by its place in the game; null if not made.
QWidget* window(app::Window which);
// A control as WINDOW.CONTROL by objectNames ("form2.Image1"); null if
// there is none (or of another class).
QWidget* controlNamed(std::string_view path);
template <class Control = QWidget>
Control* control(std::string_view path) {
    return dynamic_cast<Control*>(controlNamed(path));
}

// The six secondary windows in the order the replay dump lists them.
std::vector<NamedWindow> secondaryWindows();
// The main window, then the six.
std::vector<QWidget*> allWindows();

// control as it paints itself at a device pixel ratio, in device pixels.
QImage renderedAt(QWidget* control, int ratio);

// The status bar as it paints itself at a whole device pixel ratio, checked
// pixel for pixel: every panel's sunken frame down to the bar's last row, in
// the bevels' dark grey and light, each pixel a ratio x ratio block at its
// place; the two columns between panels plain; no text beyond its panel's
// frame. Returns what is wrong, one line each (empty: nothing).
std::vector<std::string> statusBarFaults(StatusBar* bar, int ratio);

}  // namespace uiwindows
