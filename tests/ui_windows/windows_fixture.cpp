/*
 * Gives each test a fresh set of windows with the main one active, and records what the game does
 * in two lists: traced events and pressed buttons. SetUp() fills the window pointers and starts
 * both recordings; open() and close() then drive the game itself rather than clicking widgets, and
 * count() and presses() search the lists. The window pointers hold only until TearDown() or
 * restart() replaces the set.
 */
#include "windows_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <algorithm>

#include "platform/os/trace.h"
#include "tests/app/key_cases.h"
#include "ui/session.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/info_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/victory_window.h"

void SecondaryWindows::SetUp() {
    uiwindows::createWindows();
    ui::QtFrontend& windows = uiwindows::session().windows();
    main = windows.mainWindow();
    victory = windows.victoryWindow();
    gameOver = windows.gameOverWindow();
    exitAfterGame = windows.exitQuestion(app::Window::exitAfterGame);
    closeQuestion = windows.exitQuestion(app::Window::closeQuestion);
    about = windows.infoWindow(app::Window::about);
    rules = windows.infoWindow(app::Window::rules);
    uiwindows::session().showMainWindow();
    ASSERT_TRUE(becomesActive(main));
    // Recording starts only once the main window is active, so what showing it traces is not
    // counted. Unlike pressed, events is not emptied here: after restart(), count() still includes
    // the earlier events.
    game().setObserver(this);
    pressed.clear();
    platform::os::setTraceSink([this](std::string_view event) { events.emplace_back(event); });
}

void SecondaryWindows::TearDown() {
    // The sink captures this, so it goes first; nothing traced while the windows are destroyed
    // reaches events.
    platform::os::setTraceSink({});
    uiwindows::destroyWindows();
}

app::Game& SecondaryWindows::game() {
    return uiwindows::session().game();
}

// A window stacked above the active main window already counts as active for
// qWaitForWindowActive; wait until it holds the keyboard itself.
bool SecondaryWindows::becomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

void SecondaryWindows::open(app::Window which) {
    // The offscreen platform leaves the focus with a window it has hidden,
    // where a window manager would hand it on to the main window.
    if (const QWindow* stale = QGuiApplication::focusWindow(); stale && !stale->isVisible()) {
        main->activateWindow();
        ASSERT_TRUE(becomesActive(main));
    }
    app::Game& g = game();
    keycases::open(g, which);
    // Checked before the wait, so a window the game never opened fails here and not as a focus
    // timeout. A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(g.isShown(which)) << app::name(which);
    ASSERT_TRUE(becomesActive(uiwindows::window(which))) << app::name(which);
}

void SecondaryWindows::close(app::Window which) {
    if (which == app::Window::victory)
        game().press(which, 0);
    else if (which == app::Window::gameOver)
        game().press(which, 1);
    else
        game().closeRequest(which);
    ASSERT_FALSE(game().isShown(which)) << app::name(which);
}

int SecondaryWindows::count(std::string_view prefix) const {
    // An empty prefix counts every event.
    return int(std::count_if(events.begin(), events.end(),
                             [prefix](const std::string& e) { return e.starts_with(prefix); }));
}

int SecondaryWindows::presses(app::Window which, int button) const {
    return int(std::count(pressed.begin(), pressed.end(), std::pair{which, button}));
}
