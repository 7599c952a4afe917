/*
 * Turns controller presses into keystrokes and times their repeats. Keys stores the stroke chosen
 * at the press, so repeats and the release match it even if another window has the keyboard by
 * then. AutoRepeat tracks a single direction, and the times given to changed() and due() must come
 * from the same clock.
 */
#include "app/gamepad.h"

#include <utility>

namespace app::gamepad {

Stroke keyFor(Button button, bool inMainWindow) {
    switch (button) {
        case Button::Up:
        case Button::Left:
            return inMainWindow ? Stroke{button == Button::Up ? Key::up : Key::left}
                                : Stroke{Key::tab, kShift};
        case Button::Down:
        case Button::Right:
            return inMainWindow ? Stroke{button == Button::Down ? Key::down : Key::right}
                                : Stroke{Key::tab};
        case Button::South:
            return {inMainWindow ? Key::space : Key::enter};
        case Button::East:
            return {Key::escape};
        case Button::Start:
            return {Key::f2};
        case Button::Back:
            return {Key::f1};
    }
    return {Key::escape};
}

bool repeats(Button button) {
    return button == Button::Up || button == Button::Down || button == Button::Left ||
           button == Button::Right;
}

void AutoRepeat::press(Button button, std::int64_t now) {
    // A newer direction takes over the repeat; releasing the older one then leaves it running.
    held_ = button;
    next_ = now + delay_;
}

void AutoRepeat::release(Button button) {
    if (held_ == button) held_.reset();
}

std::optional<Button> AutoRepeat::due(std::int64_t now) {
    if (!held_ || now < next_) return std::nullopt;
    next_ += interval_;
    // With a 33 ms interval and a repeat due at 533, a call at 600 first gives 566, already past,
    // so the next becomes 633.
    if (next_ <= now) next_ = now + interval_;
    return held_;
}

std::optional<std::int64_t> AutoRepeat::next() const {
    if (!held_) return std::nullopt;
    return next_;
}

std::optional<Stroke> Keys::changed(Button button, bool pressed, bool inMainWindow,
                                    std::int64_t now) {
    std::optional<Stroke>& held = held_[std::size_t(button)];
    if (pressed) {
        held = keyFor(button, inMainWindow);
        if (repeats(button)) repeat_.press(button, now);
        return held;
    }
    if (!held) return std::nullopt;
    repeat_.release(button);
    // Emptying the slot makes a second release return nothing.
    return std::exchange(held, std::nullopt);
}

std::optional<Stroke> Keys::due(std::int64_t now) {
    const std::optional<Button> button = repeat_.due(now);
    if (!button) return std::nullopt;
    return held_[std::size_t(*button)];
}

}  // namespace app::gamepad
