#include "tools/replay/driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>

#include "app/replay_protocol.h"
#include "game/state.h"
#include "gfx/playfield.h"
#include "gfx/qt/convert.h"
#include "platform/os/clock.h"
#include "platform/os/timer.h"
#include "ui/app.h"
#include "ui/controls/picture.h"
#include "ui/find.h"
#include "ui/session.h"
#include "ui/window_input.h"
#include "ui/windows/main_window.h"

namespace replay {
namespace {

std::ostream* output = nullptr;
std::unique_ptr<ui::Session> session;
MainWindow* mainWindow = nullptr;
Pace pace = Pace::asFastAsItRuns;
// While the script acts on the windows; at the recorded pace any other input
// is the watcher's and goes nowhere.
bool driving = false;
// A sound file stopped the start-up: the game would have ended there.
bool startUpStopped = false;

class Driving {
public:
    Driving() { driving = true; }
    ~Driving() { driving = false; }
    Driving(const Driving&) = delete;
    Driving& operator=(const Driving&) = delete;
};

class NoWatcherInput : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (driving) return false;
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // Accepted, as a widget that wants the key accepts it: the
                // application-wide shortcuts (the arrows, F1, F2) are then
                // not tried, and the key goes on to be dropped here.
                event->accept();
                return true;
            case QEvent::Shortcut:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TabletPress:
                return true;
            case QEvent::Close:
                return event->spontaneous();
            default:
                return false;
        }
    }
};

// The virtual clock, whose sleeps (the death pause, the wait for the death
// sound) also take real time, blocking as they do in the game.
class PacedClock : public platform::os::Clock {
public:
    explicit PacedClock(platform::os::Clock& time) : time_(time) {}
    int msSinceMidnightUtc() override { return time_.msSinceMidnightUtc(); }
    std::int64_t nowMs() override { return time_.nowMs(); }
    void sleep(int ms) override {
        time_.sleep(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

private:
    platform::os::Clock& time_;
};
std::unique_ptr<PacedClock> pacedClock;

// At the recorded pace a wait passes in real time, the windows shown and
// painted meanwhile.
void waitFor(int ms) {
    session->clock().advance(ms);
    if (pace != Pace::recorded || ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

QWidget* windowNamed(const std::string& name) {
    return session->windows().window(*replay::windowNamed(name));
}

QAction* menuCommand(const std::string& item) {
    return mainWindow->command(*menuCommandNamed(item));
}

void settle() {
    QCoreApplication::processEvents();
}

void pressKey(const Command& command) {
    const Qt::Key key = ui::qtKey(*keyNamed(command.name));
    const Qt::KeyboardModifiers modifiers = ui::qtModifiers(command.modifiers);
    // The key goes where a real one would: the widget with the focus, else
    // the active window. When the active window has just been hidden, a
    // window manager hands the focus on to a window still shown.
    if (!QApplication::activeWindow()) {
        QWidget* next = mainWindow;
        for (QWidget* window : ui::secondaryWindows())
            if (window->isVisible()) next = window;
        next->activateWindow();
        settle();
        // On a screen being watched the desktop may keep the keyboard
        // elsewhere; the keys are the script's all the same.
        if (!QApplication::activeWindow()) QApplication::setActiveWindow(next);
    }
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) target = mainWindow;
    QTest::keyClick(target, key, modifiers);
}

void clickAt(QPoint clientPoint) {
    QWidget* client = mainWindow->centralWidget();
    QWidget* target = client->childAt(clientPoint);
    if (!target) target = client;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(client, clientPoint));
}

void tick(const Command& command) {
    platform::os::Timer& timer = session->windows().timer(*timerNamed(command.name));
    for (int i = 0; i < command.numbers[0] && !ui::ended(); ++i) timer.tick();
}

void start() {
    const bool made = session->createWindows();
    mainWindow = session->windows().mainWindow();
    if (made)
        session->showMainWindow();
    else
        startUpStopped = true;
}

void execute(const Command& command) {
    switch (command.verb) {
        case Verb::clock: {
            std::deque<int> readings(command.numbers.begin(), command.numbers.end());
            session->clock().queueReadings(readings);
            return;
        }
        case Verb::start:
            start();
            return;
        case Verb::dump:
            dump(*output);
            return;
        default:
            break;
    }
    if (ui::ended()) return;
    const Driving acting;
    switch (command.verb) {
        case Verb::key:
            pressKey(command);
            break;
        case Verb::tick:
            tick(command);
            break;
        case Verb::wait:
            driving = false;
            waitFor(command.numbers[0]);
            break;
        case Verb::menu:
            // A disabled window's menu cannot be reached by the mouse.
            if (mainWindow->isEnabled()) menuCommand(command.name)->trigger();
            break;
        case Verb::close:
            if (QWidget* w = windowNamed(command.name); w && w->isVisible()) w->close();
            break;
        case Verb::press:
            if (QAbstractButton* b = ui::buttonNamed(command.name); b && b->window()->isVisible())
                b->click();
            break;
        case Verb::click:
            if (command.name == "hero")
                clickAt(mainWindow->hero->geometry().center());
            else
                clickAt(QPoint(game::kFieldLeft + command.numbers[0],
                               game::kFieldTop + command.numbers[1]));
            break;
        default:
            break;
    }
}

}  // namespace

void prepare(std::ostream& out, Pace howFast) {
    output = &out;
    pace = howFast;
    session = ui::Session::virtualTime([](std::string_view event) {
        *output << event << '\n';
        if (pace == Pace::recorded) output->flush();
    });
    if (pace == Pace::recorded) {
        pacedClock = std::make_unique<PacedClock>(session->clock());
        platform::os::setClock(pacedClock.get());
        qApp->installEventFilter(new NoWatcherInput);
    }
}

int run(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        execute(command);
        if (mainWindow) settle();
    }
    output->flush();
    return startUpStopped ? 1 : 0;
}

void finish() {
    mainWindow = nullptr;
    session.reset();
}

ui::Session* currentSession() {
    return mainWindow ? session.get() : nullptr;
}

// Read off the windows themselves, not the game: the same bytes as the bare
// replay's dump show that the windows show what the game holds.
void dump(std::ostream& out) {
    if (!mainWindow) return;
    out << "grid\n" << game::fieldText() << "picture\n";
    const gfx::Image pixels = gfx::qt::pixels(mainWindow->playfield->image());
    for (int r = 0; r < game::kRows; ++r) {
        std::string line;
        for (int c = 0; c < game::kCols; ++c) line += gfx::cellGlyph(pixels, r, c);
        out << line << '\n';
    }
    const QWidget* hero = mainWindow->hero;
    out << "hero row=" << game::state.heroRow << " col=" << game::state.heroCol
        << " left=" << hero->x() << " top=" << hero->y() << " visible=" << !hero->isHidden()
        << '\n';
    out << "state trials=" << game::state.trials << " bullets=" << int(game::state.bullets)
        << " haveKey=" << int(game::state.haveKey) << " havePistol=" << int(game::state.havePistol)
        << " bulletRow=" << int(game::state.bulletRow)
        << " bulletFlying=" << session->windows().timer(app::Timer::bullet).enabled() << '\n';
    for (int i = 0; i < 5; ++i)
        out << "panel" << i << ' ' << mainWindow->panelText(i).toStdString() << '\n';
    out << "main enabled=" << mainWindow->isEnabled() << " ended=" << ui::ended() << '\n';
    std::string shown;
    // A start-up that a sound file stopped may have made only some of them.
    for (QWidget* window : ui::secondaryWindows())
        if (window->isVisible()) {
            if (!shown.empty()) shown += ' ';
            shown += window->objectName().toStdString();
        }
    out << "windows " << (shown.empty() ? "-" : shown) << '\n';
    out << "switches sounds=" << int(game::state.soundOn) << " music=" << int(game::state.musicOn)
        << '\n';
    const platform::audio::MediaPlayer& music = session->players().music();
    const std::string& file = music.fileName();
    out << "music file=" << (file.empty() ? "-" : file) << " playing=" << music.isPlaying() << '\n';
    out << "end\n";
}

}  // namespace replay
