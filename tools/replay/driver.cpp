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

#include "game/state.h"
#include "gfx/playfield.h"
#include "platform/os/clock.h"
#include "platform/os/timer.h"
#include "ui/app.h"
#include "ui/controls/picture.h"
#include "ui/find.h"
#include "ui/replay_protocol.h"
#include "ui/session.h"
#include "ui/windows/main_window.h"

namespace replay {
namespace {

std::ostream* output = nullptr;
std::unique_ptr<app::Session> session;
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

// The keys of kKeys, in its order.
constexpr Qt::Key kQtKeys[] = {Qt::Key_Up,     Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                               Qt::Key_Space,  Qt::Key_F1,   Qt::Key_F2,   Qt::Key_Escape,
                               Qt::Key_Return, Qt::Key_Tab};
static_assert(std::size(kQtKeys) == kKeys.size());

QWidget* windowNamed(const std::string& name) {
    return ui::windowNamed(name == kMainWindow ? ui::kMainWindow : name);
}

QAction* menuCommand(const std::string& item) {
    for (const MenuItem& m : kMenuItems)
        if (m.item == item) return ui::commandNamed(m.command);
    return nullptr;
}

void settle() {
    QCoreApplication::processEvents();
}

void pressKey(const Command& command) {
    Qt::Key key = Qt::Key_unknown;
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (command.name == kKeys[i]) key = kQtKeys[i];
    Qt::KeyboardModifiers modifiers;
    if (command.modifiers & kShift) modifiers |= Qt::ShiftModifier;
    if (command.modifiers & kCtrl) modifiers |= Qt::ControlModifier;
    if (command.modifiers & kAlt) modifiers |= Qt::AltModifier;
    if (command.modifiers & kKeypad) modifiers |= Qt::KeypadModifier;
    // The key goes where a real one would: the widget with the focus, else
    // the active window. When the active window has just been hidden, a
    // window manager hands the focus on to a window still shown.
    if (!QApplication::activeWindow()) {
        QWidget* next = Form1;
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
    if (!target) target = Form1;
    QTest::keyClick(target, key, modifiers);
}

void clickAt(QPoint clientPoint) {
    QWidget* client = Form1->centralWidget();
    QWidget* target = client->childAt(clientPoint);
    if (!target) target = client;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(client, clientPoint));
}

void tick(const Command& command) {
    // The timers of kTimers, in its order.
    platform::os::Timer* const timers[] = {&Form1->Timer1, &Form1->Timer2, &Form1->Timer3};
    static_assert(std::size(timers) == kTimers.size());
    const auto found = std::find(kTimers.begin(), kTimers.end() - 1, command.name);
    platform::os::Timer& timer = *timers[std::size_t(found - kTimers.begin())];
    for (int i = 0; i < command.numbers[0] && !app::ended(); ++i) timer.tick();
}

void start() {
    if (session->createWindows())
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
    if (app::ended()) return;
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
            if (Form1->isEnabled()) menuCommand(command.name)->trigger();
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
                clickAt(Form1->hero->geometry().center());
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
    session = app::Session::virtualTime([](std::string_view event) {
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
        if (Form1) settle();
    }
    output->flush();
    return startUpStopped ? 1 : 0;
}

void dump(std::ostream& out) {
    if (!Form1) return;
    out << "grid\n" << game::fieldText() << "picture\n";
    const gfx::Image& picture = Form1->playfield->canvas();
    for (int r = 0; r < game::kRows; ++r) {
        std::string line;
        for (int c = 0; c < game::kCols; ++c) line += gfx::cellGlyph(picture, r, c);
        out << line << '\n';
    }
    out << "hero row=" << game::state.heroRow << " col=" << game::state.heroCol
        << " left=" << Form1->hero->x() << " top=" << Form1->hero->y()
        << " visible=" << !Form1->hero->isHidden() << '\n';
    out << "state trials=" << game::state.trials << " bullets=" << int(game::state.bullets)
        << " haveKey=" << int(game::state.haveKey) << " havePistol=" << int(game::state.havePistol)
        << " bulletRow=" << int(game::state.bulletRow)
        << " bulletFlying=" << Form1->Timer2.enabled() << '\n';
    for (int i = 0; i < 5; ++i)
        out << "panel" << i << ' ' << Form1->panelText(i).toStdString() << '\n';
    out << "main enabled=" << Form1->isEnabled() << " ended=" << app::ended() << '\n';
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
    const std::string& file = Form1->Musplayer.fileName();
    out << "music file=" << (file.empty() ? "-" : file)
        << " playing=" << Form1->Musplayer.isPlaying() << '\n';
    out << "end\n";
}

}  // namespace replay
