#pragma once
// The gamepad as a keyboard: each press of a controller's button becomes the
// press of the key it stands for (app/gamepad.h), sent the way the window
// system sends a real one, so that the game, its windows and the replay
// protocol see nothing new.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

#include "app/gamepad.h"
#include "platform/input/gamepad.h"

class QWidget;

namespace gamepad {

using app::gamepad::AutoRepeat;
using app::gamepad::repeats;
using platform::input::Button;

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool operator==(const Stroke&) const = default;
};

// The Qt key of a game's key stroke, as the window system sends it.
Stroke qtStroke(const app::gamepad::Stroke& stroke);
// The key a button stands for where the active window is the main window or
// another of the game's windows.
Stroke keyFor(Button button, bool inMainWindow);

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
    app::gamepad::Keys keys_;
    QTimer repeatTimer_;
    platform::input::Gamepad pad_;
};

// From start-up on, controllers play the game in mainWindow. Where they
// cannot, one line on standard error says why and the keyboard plays alone.
void watchControllers(QWidget* mainWindow);

}  // namespace gamepad
