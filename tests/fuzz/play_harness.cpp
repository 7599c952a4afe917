#include "play_harness.h"

#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "game/state.h"
#include "platform/os/clock.h"
#include "platform/os/timer.h"
#include "tools/replay/driver.h"
#include "tools/replay/script.h"
#include "ui/app.h"
#include "ui/controls/picture.h"
#include "ui/find.h"
#include "ui/session.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/main_window.h"

namespace play {
namespace {

std::vector<std::string> roundLines;
std::ostream* scriptOut = nullptr;
QApplication* application = nullptr;

void record(const std::string& line) {
    roundLines.push_back(line);
    if (scriptOut) *scriptOut << line << '\n';
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr,
                 "random play: %s\nThe round so far, as a replay script (the windows keep "
                 "their places and focus from earlier rounds):\n",
                 what.c_str());
    for (const std::string& line : roundLines) std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::abort();
}

replay::Command parse(const std::string& line) {
    // The reader wants a start before any action; it is dropped again.
    replay::Script script = replay::readScript("start\n" + line);
    if (script.error || script.commands.size() != 2)
        fail("the harness made a line the reader refuses: " + line);
    return script.commands[1];
}

bool secondaryWindowUp() {
    const std::vector<QWidget*> windows = ui::secondaryWindows();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
}

MainWindow* mainWindow() {
    return session().windows().mainWindow();
}

bool shown(app::Window window) {
    return session().windows().window(window)->isVisible();
}

bool bulletFlying() {
    return session().windows().timer(app::Timer::bullet).enabled();
}

// "Yes" in an exit confirmation ends the program for good, and with it this
// process's use. Enter or the space bar may press it: with the focus on it,
// or in a confirmation whose focus is not on "No" (Enter presses the default
// button), or with no active window, when the key goes to a shown window.
bool mayEndProgram(const replay::Command& command) {
    if (command.verb == replay::Verb::press) return command.name.ends_with(".yes");
    if (command.verb != replay::Verb::key) return false;
    if (command.name != "enter" && command.name != "space") return false;
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* active = QApplication::activeWindow();
    for (app::Window which : {app::Window::exitAfterGame, app::Window::closeQuestion}) {
        const ExitQuestion* q = session().windows().exitQuestion(which);
        if (!q->isVisible()) continue;
        if (focus == q->yesButton || !active) return true;
        if (active == q && focus != q->noButton) return true;
        // The game's own idea of the focus, should it differ from the window's.
        if (session().game().focusedButton(which) != 0) return true;
    }
    return false;
}

// The button of a secondary window that goes on playing, by its place in
// app::kButtons: a new window does not compile until it has one.
std::size_t playOnButton(app::Window which) {
    // "Play again"; "OK, I'll play", "No" and "Play !" come first.
    switch (which) {
        case app::Window::gameOver:
            return 1;
        case app::Window::victory:
        case app::Window::exitAfterGame:
        case app::Window::closeQuestion:
        case app::Window::about:
        case app::Window::rules:
        case app::Window::main:
            return 0;
    }
    return 0;
}

void run(const std::string& line) {
    record(line);
    replay::run({parse(line)});
    if (ui::ended()) fail("the program ended after: " + line);
    if (std::string broken = brokenInvariant(); !broken.empty()) fail(broken + " after: " + line);
}

// Clock readings queued by the last round and not used by a new game would
// seed this round's labyrinths in place of its own: they are used up here, so
// that a round plays the same in a fresh process.
void dropQueuedClockReadings() {
    auto* clock = dynamic_cast<platform::os::VirtualClock*>(&platform::os::clock());
    if (!clock) return;
    constexpr int kMark = -1;  // no script gives it
    clock->queueReadings({kMark});
    while (clock->msSinceMidnightUtc() != kMark) {
    }
}

}  // namespace

void startOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    if (::chdir(KM_SOURCE_DIR) != 0) fail("cannot enter " KM_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "km-play";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrel-mazes"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Events and dumps go nowhere unless asked for.
    static std::ostream nowhere(nullptr);
    replay::prepare(qEnvironmentVariableIsSet("KM_PLAY_TRACE") ? std::cerr : nowhere);
    for (const char* line : {"clock 0", "start"}) record(line);
    replay::run(replay::readScript("clock 0\nstart\n").commands);
    if (!replay::currentSession() || ui::ended())
        fail("the game did not start (is snd/ complete?)");
    // libFuzzer ends the process with exit(): the windows go then, before the
    // statics Qt made for them up to here (accessibility among them).
    std::atexit(finish);
}

ui::Session& session() {
    return *replay::currentSession();
}

void newRound(int clock) {
    roundLines.clear();
    record("# a new round");
    for (std::size_t i = 0; i < app::kSecondaryWindows.size() && secondaryWindowUp(); ++i) {
        for (app::Window which : app::kSecondaryWindows) {
            if (!shown(which)) continue;
            const std::string_view button = app::buttons(which).names[playOnButton(which)];
            run("press " + std::string(app::name(which)) + '.' + std::string(button));
            break;
        }
    }
    // A bullet flies at most 19 rows.
    if (bulletFlying()) run("tick bullet 19");
    if (!game::state.soundOn) run("menu options.sounds");
    if (!game::state.musicOn) run("menu options.music");
    dropQueuedClockReadings();
    run("clock " + std::to_string(clock));
    run("menu game.another");
}

bool step(const std::string& line) {
    if (mayEndProgram(parse(line))) return false;
    run(line);
    return true;
}

std::string brokenInvariant() {
    using namespace game;
    for (int c = -1; c <= kCols; ++c)
        if (cellAt(-1, c) != cellFree || cellAt(kRows, c) != cellFree) return "border not free";
    for (int r = 0; r < kRows; ++r)
        if (cellAt(r, -1) != cellFree || cellAt(r, kCols) != cellFree) return "border not free";

    int gates = 0, firstGate = -1, pistols = 0, keys = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            switch (cellAt(r, c)) {
                case cellGate:
                    if (r != 0) return "a gate cell outside row 0";
                    if (firstGate < 0) firstGate = c;
                    ++gates;
                    break;
                case cellPistol:
                    ++pistols;
                    break;
                case cellKey:
                    ++keys;
                    break;
                case cellFree:
                case cellWall:
                    break;
                default:
                    return "a cell holds an unknown code";
            }
        }
    }
    if (gates != 4 || firstGate > 27) return "the gate is not four cells";
    for (int c = firstGate; c < firstGate + 4; ++c)
        if (cellAt(0, c) != cellGate) return "the gate cells are not consecutive";
    if (pistols > 1 || keys > 1) return "more than one pistol or key";

    if (state.trials < -1 || state.trials > 3) return "trials out of 3..-1";
    if (state.heroCol < 0 || state.heroCol >= kCols || state.heroRow < -1 || state.heroRow >= kRows)
        return "hero outside the field";
    const QWidget* hero = mainWindow()->hero;
    if (state.heroRow >= 0 &&
        (hero->x() != heroLeftFor(state.heroCol) || hero->y() != heroTopFor(state.heroRow)))
        return "hero control out of step with the hero's cell";
    if (state.bullets > 2 || state.haveKey > 1 || state.havePistol > 1)
        return "a counter out of range";
    if (bulletFlying() && (state.bulletRow < 1 || state.bulletRow > 19))
        return "a flying bullet outside rows 1..19";
    if (!mainWindow()->isEnabled() && !secondaryWindowUp())
        return "main window disabled with no secondary window up";
    // The windows show what the game holds.
    const app::Game& game = session().game();
    if (mainWindow()->isEnabled() != game.mainWindowEnabled())
        return "the main window's enabled state differs from the game's";
    for (app::Window which : app::kSecondaryWindows)
        if (shown(which) != game.isShown(which))
            return std::string(app::name(which)) + " shown otherwise than the game has it";
    return {};
}

void finish() {
    replay::finish();
    delete application;
    application = nullptr;
}

void recordTo(std::ostream* script) {
    scriptOut = script;
}

}  // namespace play
