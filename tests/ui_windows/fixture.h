#pragma once
// The seven windows made as the program makes them, on a silent output in
// virtual time with timers that tick only by hand: for the window tests and
// the grab tool.

#include <QWidget>
#include <vector>

namespace uiwindows {

struct NamedWindow {
    const char* name;
    QWidget* window;
};

// Once per process, after the application object exists.
void prepareProgram();

// The main window first, then the six in the program's order.
void createWindows();
void destroyWindows();

// The six secondary windows in the order the replay dump lists them.
std::vector<NamedWindow> secondaryWindows();
// The main window, then the six.
std::vector<QWidget*> allWindows();

}  // namespace uiwindows
