#include "ui/gamepad_keys.h"

#include <QApplication>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/os/clock.h"

// Qt's entry for a key event from the window system (QTest's for windows):
// the key meets the shortcuts, then the focus widget, as a real one does.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace gamepad {
namespace {

// Until the first repeat; Qt tells the desktop's rate but not its delay.
constexpr int kRepeatDelayMs = 500;
constexpr int kDefaultRepeatRate = 30;  // per second

int repeatIntervalMs() {
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    return 1000 / (rate > 0 ? rate : kDefaultRepeatRate);
}

// The text a real key of this kind carries.
QString textOf(Qt::Key key) {
    switch (key) {
        case Qt::Key_Space:
            return QStringLiteral(" ");
        case Qt::Key_Return:
            return QStringLiteral("\r");
        case Qt::Key_Escape:
            return QStringLiteral("\x1b");
        case Qt::Key_Tab:
            return QStringLiteral("\t");
        default:
            return {};
    }
}

void send(QEvent::Type type, const Stroke& stroke, bool autoRepeat) {
    // No window of the game has the keyboard: the key would not reach it.
    if (QWindow* window = QGuiApplication::focusWindow())
        qt_handleKeyEvent(window, type, stroke.key, stroke.modifiers, textOf(stroke.key),
                          autoRepeat, 1);
}

}  // namespace

Stroke keyFor(Button button, bool inMainWindow) {
    switch (button) {
        case Button::Up:
        case Button::Left:
            return inMainWindow ? Stroke{button == Button::Up ? Qt::Key_Up : Qt::Key_Left, {}}
                                : Stroke{Qt::Key_Backtab, Qt::ShiftModifier};
        case Button::Down:
        case Button::Right:
            return inMainWindow ? Stroke{button == Button::Down ? Qt::Key_Down : Qt::Key_Right, {}}
                                : Stroke{Qt::Key_Tab, {}};
        case Button::South:
            return {inMainWindow ? Qt::Key_Space : Qt::Key_Return, {}};
        case Button::East:
            return {Qt::Key_Escape, {}};
        case Button::Start:
            return {Qt::Key_F2, {}};
        case Button::Back:
            return {Qt::Key_F1, {}};
    }
    return {Qt::Key_unknown, {}};
}

bool repeats(Button button) {
    return button == Button::Up || button == Button::Down || button == Button::Left ||
           button == Button::Right;
}

void AutoRepeat::press(Button button, std::int64_t now) {
    held_ = button;
    next_ = now + delay_;
}

void AutoRepeat::release(Button button) {
    if (held_ == button) held_.reset();
}

std::optional<Button> AutoRepeat::due(std::int64_t now) {
    if (!held_ || now < next_) return std::nullopt;
    next_ += interval_;
    if (next_ <= now) next_ = now + interval_;
    return held_;
}

std::optional<std::int64_t> AutoRepeat::next() const {
    if (!held_) return std::nullopt;
    return next_;
}

GamepadKeys::GamepadKeys(QWidget* mainWindow, Clock clock)
    : QObject(mainWindow),
      mainWindow_(mainWindow),
      clock_(clock ? std::move(clock) : Clock(platform::os::steadyMs)),
      repeat_(kRepeatDelayMs, repeatIntervalMs()),
      pad_([this](Button button, bool pressed) { changed(button, pressed); }) {
    repeatTimer_.setSingleShot(true);
    repeatTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repeatTimer_, &QTimer::timeout, this, &GamepadKeys::repeatDue);
}

bool GamepadKeys::start(std::string& why, const QString& devices) {
    return pad_.start(why, devices);
}

void GamepadKeys::changed(Button button, bool pressed) {
    std::optional<Stroke>& held = held_[std::size_t(button)];
    if (pressed) {
        if (!QGuiApplication::focusWindow()) return;
        held = keyFor(button, QApplication::activeWindow() == mainWindow_);
        if (repeats(button)) repeat_.press(button, clock_());
        schedule();
        send(QEvent::KeyPress, *held, false);
    } else if (held) {
        // The key it was pressed as, wherever the focus went meanwhile.
        const Stroke stroke = *std::exchange(held, std::nullopt);
        repeat_.release(button);
        schedule();
        send(QEvent::KeyRelease, stroke, false);
    }
}

void GamepadKeys::repeatDue() {
    const std::optional<Button> button = repeat_.due(clock_());
    schedule();
    if (!button) return;
    // As the window system repeats a key: a release and a press, both marked.
    const Stroke stroke = *held_[std::size_t(*button)];
    send(QEvent::KeyRelease, stroke, true);
    send(QEvent::KeyPress, stroke, true);
}

void GamepadKeys::schedule() {
    if (const std::optional<std::int64_t> next = repeat_.next())
        repeatTimer_.start(int(std::max<std::int64_t>(0, *next - clock_())));
    else
        repeatTimer_.stop();
}

void watchControllers(QWidget* mainWindow) {
    auto* keys = new GamepadKeys(mainWindow);
    std::string why;
    if (keys->start(why)) return;
    std::fprintf(stderr, "kestrel-mazes: no game controllers (%s); playing by keyboard\n",
                 why.c_str());
    delete keys;
}

}  // namespace gamepad
