#pragma once
// A game controller as a keyboard, in the game's own keys: each press of a
// button stands for a key, pressed where the keyboard is. In the main
// window the D-pad and the stick are the arrows, the south button the space
// bar; in the other windows they are Shift+Tab and Tab and Enter, and the
// east button is Escape. Start is F2, Back F1. Every front end reads its
// controllers its own way and hands their presses here.

#include <array>
#include <cstdint>
#include <optional>

#include "app/names.h"
#include "platform/input/buttons.h"

namespace app::gamepad {

using platform::input::Button;

struct Stroke {
    Key key;
    unsigned modifiers = 0;  // kShift ...
    bool operator==(const Stroke&) const = default;
};

// The key a button stands for where the window holding the keyboard is the
// main window or another of the game's windows.
Stroke keyFor(Button button, bool inMainWindow);
// Held, the directions repeat like keys; the others are pressed once.
bool repeats(Button button);

// A keyboard's auto-repeat where the system does not tell its own: the
// first repeat half a second after the press, then 30 a second.
inline constexpr int kRepeatDelayMs = 500;
inline constexpr int kRepeatRate = 30;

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

// The keys of a controller's presses: a press is the key its button stands
// for where the keyboard is then; its release and its repeats are that same
// key's, wherever the keyboard went meanwhile. The caller sends them, and
// asks for the repeats when next() says.
class Keys {
public:
    explicit Keys(int repeatIntervalMs = 1000 / kRepeatRate, int repeatDelayMs = kRepeatDelayMs)
        : repeat_(repeatDelayMs, repeatIntervalMs) {}

    // The key to press or release; none for the release of a button that
    // was not pressed.
    std::optional<Stroke> changed(Button button, bool pressed, bool inMainWindow, std::int64_t now);
    // The key of the repeat due by now, if one is.
    std::optional<Stroke> due(std::int64_t now);
    std::optional<std::int64_t> next() const { return repeat_.next(); }

private:
    AutoRepeat repeat_;
    std::array<std::optional<Stroke>, platform::input::kButtons> held_;
};

}  // namespace app::gamepad
