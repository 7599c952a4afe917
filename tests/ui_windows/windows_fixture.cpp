#include "windows_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "fixture.h"
#include "platform/os/trace.h"
#include "ui/controls/placement.h"
#include "ui/windows/main_window.h"

void SecondaryWindows::SetUp() {
    uiwindows::createWindows();
    Form1->show();
    ASSERT_TRUE(becomesActive(Form1));
    platform::os::setTraceSink([this](std::string_view event) { events.emplace_back(event); });
}

void SecondaryWindows::TearDown() {
    platform::os::setTraceSink({});
    uiwindows::destroyWindows();
}

// A window stacked above the active main window already counts as active for
// qWaitForWindowActive; wait until it holds the keyboard itself.
bool SecondaryWindows::becomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

void SecondaryWindows::open(QWidget* window) {
    // The offscreen platform leaves the focus with a window it has hidden,
    // where a window manager would hand it on to the main window.
    if (const QWindow* stale = QGuiApplication::focusWindow(); stale && !stale->isVisible()) {
        Form1->activateWindow();
        ASSERT_TRUE(becomesActive(Form1));
    }
    showWindow(window);
    ASSERT_TRUE(becomesActive(window));
}

int SecondaryWindows::count(std::string_view prefix) const {
    int n = 0;
    for (const std::string& event : events) n += event.starts_with(prefix) ? 1 : 0;
    return n;
}
