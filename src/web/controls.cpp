// The page's game controllers and on-screen controls: the browser's
// gamepads (the Gamepad API's standard mapping), merged as the desktop
// merges its controllers, and the touch screen's four directions and fire.
// Each press is the key the controller's mapping (app/gamepad.h) gives it;
// the page asks for the repeats of a held direction when they are due.

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "app/game.h"
#include "app/gamepad.h"
#include "platform/input/buttons.h"
#include "web/page.h"

namespace {

using app::gamepad::Button;
using app::gamepad::Keys;
using app::gamepad::Stroke;
using platform::input::Axis;

std::int64_t nowMs() {
    return static_cast<std::int64_t>(emscripten_get_now());
}

// The standard mapping's buttons: 0 A (south), 1 B (east), 8 back, 9 start,
// 12 to 15 the D-pad.
std::optional<Button> standardButton(int index) {
    switch (index) {
        case 0:
            return Button::South;
        case 1:
            return Button::East;
        case 8:
            return Button::Back;
        case 9:
            return Button::Start;
        case 12:
            return Button::Up;
        case 13:
            return Button::Down;
        case 14:
            return Button::Left;
        case 15:
            return Button::Right;
        default:
            return std::nullopt;
    }
}

// The gamepads play where the keyboard is, as the desktop's controllers.
Keys padKeys;
void padChanged(Button button, bool pressed) {
    app::Game* game = web::game();
    if (!game) return;
    const app::Window at = game->keyboardWindow();
    const std::optional<Stroke> stroke =
        padKeys.changed(button, pressed, at == app::Window::main, nowMs());
    if (pressed && stroke) game->key(at, stroke->key, stroke->modifiers);
}
platform::input::Buttons pads(padChanged);

// The on-screen controls are the main window's arrows and space bar.
Keys touchKeys;

}  // namespace

extern "C" {

// A standard gamepad's button (by its index there) pressed or let go; the
// pad by the browser's index.
EMSCRIPTEN_KEEPALIVE void km_pad_button(int pad, int index, int down) {
    if (const std::optional<Button> button = standardButton(index))
        pads.button(pad, *button, down != 0);
}
// An axis moved, from -1 to 1: 0 and 1 are the left stick's (y downwards).
EMSCRIPTEN_KEEPALIVE void km_pad_axis(int pad, int axis, double value) {
    if (axis != 0 && axis != 1) return;
    const double scaled = std::round(std::fmax(-1.0, std::fmin(1.0, value)) * 32767);
    pads.axis(pad, axis == 0 ? Axis::x : Axis::y, static_cast<int>(scaled));
}
EMSCRIPTEN_KEEPALIVE void km_pad_removed(int pad) {
    pads.removed(pad);
}

// An on-screen control (a platform::input::Button: a direction or South,
// fire) pressed or let go.
EMSCRIPTEN_KEEPALIVE void km_touch(int button, int down) {
    app::Game* game = web::game();
    if (!game || button < 0 || button > int(Button::South)) return;
    const std::optional<Stroke> stroke =
        touchKeys.changed(static_cast<Button>(button), down != 0, true, nowMs());
    if (down && stroke) game->key(app::Window::main, stroke->key, stroke->modifiers);
}

// The repeats of held directions that are due: the gamepads' where the
// keyboard is, the screen's to the main window.
EMSCRIPTEN_KEEPALIVE void km_controls_repeat() {
    const std::int64_t now = nowMs();
    if (const std::optional<Stroke> stroke = padKeys.due(now)) {
        if (app::Game* game = web::game())
            game->key(game->keyboardWindow(), stroke->key, stroke->modifiers);
    }
    if (const std::optional<Stroke> stroke = touchKeys.due(now)) {
        if (app::Game* game = web::game())
            game->key(app::Window::main, stroke->key, stroke->modifiers);
    }
}
// Milliseconds until the next repeat is due; -1 while nothing repeats.
EMSCRIPTEN_KEEPALIVE int km_controls_next() {
    std::optional<std::int64_t> next = padKeys.next();
    if (const std::optional<std::int64_t> touch = touchKeys.next())
        next = next ? std::min(*next, *touch) : touch;
    if (!next) return -1;
    return static_cast<int>(std::max<std::int64_t>(0, *next - nowMs()));
}
}
