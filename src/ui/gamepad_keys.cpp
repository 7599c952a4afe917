#include "ui/gamepad_keys.h"

#include <QApplication>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/os/clock.h"
#include "ui/window_input.h"

// Qt's entry for a key event from the window system (QTest's for windows):
// the key meets the shortcuts, then the focus widget, as a real one does.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace gamepad {
namespace {

int repeatIntervalMs() {
    // Qt tells the desktop's rate but not its delay.
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    return 1000 / (rate > 0 ? rate : app::gamepad::kRepeatRate);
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

Stroke qtStroke(const app::gamepad::Stroke& stroke) {
    const Qt::Key key = ui::qtKey(stroke.key);
    // Shift+Tab comes from the window system as Backtab.
    const bool backtab = key == Qt::Key_Tab && (stroke.modifiers & app::kShift);
    return {backtab ? Qt::Key_Backtab : key, ui::qtModifiers(stroke.modifiers)};
}

Stroke keyFor(Button button, bool inMainWindow) {
    return qtStroke(app::gamepad::keyFor(button, inMainWindow));
}

GamepadKeys::GamepadKeys(QWidget* mainWindow, Clock clock)
    : QObject(mainWindow),
      mainWindow_(mainWindow),
      clock_(clock ? std::move(clock) : Clock(platform::os::steadyMs)),
      keys_(repeatIntervalMs()),
      pad_([this](Button button, bool pressed) { changed(button, pressed); }) {
    repeatTimer_.setSingleShot(true);
    repeatTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repeatTimer_, &QTimer::timeout, this, &GamepadKeys::repeatDue);
}

bool GamepadKeys::start(std::string& why, const QString& devices) {
    return pad_.start(why, devices);
}

void GamepadKeys::changed(Button button, bool pressed) {
    if (pressed && !QGuiApplication::focusWindow()) return;
    // A release is the key it was pressed as, wherever the focus went meanwhile.
    const std::optional<app::gamepad::Stroke> stroke =
        keys_.changed(button, pressed, QApplication::activeWindow() == mainWindow_, clock_());
    if (!stroke) return;
    schedule();
    send(pressed ? QEvent::KeyPress : QEvent::KeyRelease, qtStroke(*stroke), false);
}

void GamepadKeys::repeatDue() {
    const std::optional<app::gamepad::Stroke> stroke = keys_.due(clock_());
    schedule();
    if (!stroke) return;
    // As the window system repeats a key: a release and a press, both marked.
    send(QEvent::KeyRelease, qtStroke(*stroke), true);
    send(QEvent::KeyPress, qtStroke(*stroke), true);
}

void GamepadKeys::schedule() {
    if (const std::optional<std::int64_t> next = keys_.next())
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
