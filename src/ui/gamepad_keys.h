#pragma once
// The gamepad as a keyboard: each press of a controller's button becomes the
// press of the key it stands for, sent the way the window system sends a
// real one, so that the game, its windows and the replay protocol see
// nothing new. In the main window the D-pad and the stick are the arrows,
// the south button the space bar; in the other windows they are Tab and
// Shift+Tab and Enter, and the east button is Escape. Start is F2, Back F1.

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/input/gamepad.h"

class QWidget;

namespace gamepad {

using platform::input::Button;

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool operator==(const Stroke&) const = default;
};

// The key a button stands for where the active window is the main window or
// another of the game's windows.
Stroke keyFor(Button button, bool inMainWindow);
// Held, the directions repeat like keys; the others are pressed once.
bool repeats(Button button);

// The keyboard's auto-repeat for the one held button that repeats, the last
// pressed, on a clock the caller reads: the first repeat a delay after the
// press, then one each interval. A repeat that comes late is one repeat,
// not a burst that catches up.
class AutoRepeat {
public:
    AutoRepeat(int delayMs, int intervalMs) : delay_(delayMs), interval_(intervalMs) {}
    void press(Button button, std::int64_t now);
    void release(Button button);
    // The button that repeats, if one is due by now; the next repeat is then
    // an interval later.
    std::optional<Button> due(std::int64_t now);
    // When the next repeat is due, while a button repeats.
    std::optional<std::int64_t> next() const;

private:
    int delay_, interval_;
    std::optional<Button> held_;
    std::int64_t next_ = 0;
};

class GamepadKeys : public QObject {
public:
    using Clock = std::function<std::int64_t()>;  // ms
    // Keys go to the focused window; mainWindow decides which keys.
    explicit GamepadKeys(QWidget* mainWindow, Clock clock = {});

    // Starts watching for controllers: false, with the reason, where there
    // is no support.
    bool start(std::string& why, const QString& devices = QStringLiteral("/dev/input"));
    platform::input::Gamepad& pad() { return pad_; }
    // The repeats due by the clock; their timer calls it, tests directly.
    void repeatDue();

private:
    void changed(Button button, bool pressed);
    void schedule();

    QWidget* mainWindow_;
    Clock clock_;
    AutoRepeat repeat_;
    std::array<std::optional<Stroke>, platform::input::kButtons> held_;
    QTimer repeatTimer_;
    platform::input::Gamepad pad_;
};

// From start-up on, controllers play the game in mainWindow. Where they
// cannot, one line on standard error says why and the keyboard plays alone.
void watchControllers(QWidget* mainWindow);

}  // namespace gamepad
