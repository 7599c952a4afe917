// A controller's buttons and stick as presses, the keys they stand for, and
// the auto-repeat of a held direction, on a clock of the test's own.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/gamepad.h"
#include "ui/gamepad_keys.h"
#include "ui/window_input.h"

namespace {

using platform::input::Button;
using platform::input::Buttons;

const char* nameOf(Button b) {
    static const char* const names[] = {"up",    "down", "left",  "right",
                                        "south", "east", "start", "back"};
    return names[int(b)];
}

// One input: a button (down or up), an axis at a value, or a removed pad.
struct Input {
    enum Kind { press, release, axis, removed } kind;
    int pad;
    int number = 0;
    int value = 0;
};

struct Case {
    const char* what;
    std::vector<Input> inputs;
    const char* presses;  // "+up -up ..." in order
};

std::string play(const std::vector<Input>& inputs) {
    std::string out;
    Buttons buttons([&out](Button b, bool down) {
        out += (out.empty() ? "" : " ") + std::string(down ? "+" : "-") + nameOf(b);
    });
    for (const Input& in : inputs) switch (in.kind) {
            case Input::press:
                platform::input::sdlButton(buttons, in.pad, in.number, true);
                break;
            case Input::release:
                platform::input::sdlButton(buttons, in.pad, in.number, false);
                break;
            case Input::axis:
                platform::input::sdlAxis(buttons, in.pad, in.number, in.value);
                break;
            case Input::removed:
                buttons.removed(in.pad);
                break;
        }
    return out;
}

constexpr int X = SDL_CONTROLLER_AXIS_LEFTX, Y = SDL_CONTROLLER_AXIS_LEFTY;

TEST(Buttons, mergeTheControllersAndTheStickWithHysteresis) {
    const Input::Kind P = Input::press, R = Input::release, A = Input::axis;
    const Case cases[] = {
        {"the four other buttons",
         {{P, 0, SDL_CONTROLLER_BUTTON_A},
          {P, 0, SDL_CONTROLLER_BUTTON_B},
          {P, 0, SDL_CONTROLLER_BUTTON_START},
          {P, 0, SDL_CONTROLLER_BUTTON_BACK},
          {R, 0, SDL_CONTROLLER_BUTTON_A}},
         "+south +east +start +back -south"},
        {"buttons the game has no use for",
         {{P, 0, SDL_CONTROLLER_BUTTON_X},
          {P, 0, SDL_CONTROLLER_BUTTON_GUIDE},
          {P, 0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
          {A, 0, SDL_CONTROLLER_AXIS_RIGHTX, 32767},
          {A, 0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767}},
         ""},
        {"the D-pad",
         {{P, 0, SDL_CONTROLLER_BUTTON_DPAD_UP},
          {R, 0, SDL_CONTROLLER_BUTTON_DPAD_UP},
          {P, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
          {P, 0, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
          {R, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
          {P, 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}},
         "+up -up +left +down -left +right"},
        {"a stick pushed half-way, then held between the marks, then let go",
         {{A, 0, X, 16383},
          {A, 0, X, 16384},
          {A, 0, X, 30000},
          {A, 0, X, 8193},
          {A, 0, X, 8192},
          {A, 0, X, 12000}},
         "+right -right"},
        {"a stick flicked across, and up (SDL's y grows downwards)",
         {{A, 0, X, -20000}, {A, 0, X, 20000}, {A, 0, X, 0}, {A, 0, Y, -20000}, {A, 0, Y, 0}},
         "+left -left +right -right +up -up"},
        {"a diagonal",
         {{A, 0, X, 20000}, {A, 0, Y, 20000}, {A, 0, X, 0}, {A, 0, Y, 0}},
         "+right +down -right -down"},
        {"the D-pad and the stick the same way",
         {{P, 0, SDL_CONTROLLER_BUTTON_DPAD_UP},
          {A, 0, Y, -30000},
          {R, 0, SDL_CONTROLLER_BUTTON_DPAD_UP},
          {A, 0, Y, 0}},
         "+up -up"},
        {"two controllers",
         {{P, 1, SDL_CONTROLLER_BUTTON_A},
          {P, 2, SDL_CONTROLLER_BUTTON_A},
          {R, 1, SDL_CONTROLLER_BUTTON_A},
          {R, 2, SDL_CONTROLLER_BUTTON_A}},
         "+south -south"},
        {"a controller removed while held; a release that comes after",
         {{P, 1, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
          {P, 1, SDL_CONTROLLER_BUTTON_START},
          {P, 2, SDL_CONTROLLER_BUTTON_START},
          {Input::removed, 1},
          {R, 1, SDL_CONTROLLER_BUTTON_START},
          {R, 2, SDL_CONTROLLER_BUTTON_START}},
         "+left +start -left -start"},
        {"a press repeated without a release",
         {{P, 0, SDL_CONTROLLER_BUTTON_A},
          {P, 0, SDL_CONTROLLER_BUTTON_A},
          {R, 0, SDL_CONTROLLER_BUTTON_A},
          {R, 0, SDL_CONTROLLER_BUTTON_A}},
         "+south -south"},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.inputs), c.presses) << c.what;
}

// Which key each button stands for is the core's (tests/app/gamepad_test.cpp);
// here only how those keys come as Qt's: as the window system sends them,
// Shift+Tab as Backtab and Enter as Return.
TEST(GamepadKeys, comeAsTheQtKeysTheWindowSystemSends) {
    struct Row {
        app::gamepad::Stroke game;
        gamepad::Stroke qt;
    };
    const Row rows[] = {
        {{app::Key::tab, app::kShift}, {Qt::Key_Backtab, Qt::ShiftModifier}},
        {{app::Key::tab}, {Qt::Key_Tab, {}}},
        {{app::Key::enter}, {Qt::Key_Return, {}}},
        {{app::Key::space}, {Qt::Key_Space, {}}},
        {{app::Key::escape}, {Qt::Key_Escape, {}}},
        {{app::Key::f2}, {Qt::Key_F2, {}}},
        {{app::Key::left}, {Qt::Key_Left, {}}},
    };
    for (const Row& r : rows) EXPECT_EQ(gamepad::qtStroke(r.game), r.qt) << int(r.game.key);
    EXPECT_EQ(gamepad::keyFor(Button::Up, false),
              (gamepad::Stroke{Qt::Key_Backtab, Qt::ShiftModifier}));
}

// Steps on the test's clock: press or release a button, or ask at a time
// which repeat is due ("-" for none).
TEST(AutoRepeat, repeatsTheLastPressedAfterItsDelayAtItsRateWithoutCatchingUp) {
    struct Step {
        std::int64_t at;
        char what;  // 'p' press, 'r' release, '?' due
        Button button;
        const char* due = "-";
    };
    const Step steps[] = {
        {0, 'p', Button::Up},
        {499, '?', {}, "-"},
        {500, '?', {}, "up"},
        {500, '?', {}, "-"},  // one per interval
        {532, '?', {}, "-"},
        {533, '?', {}, "up"},
        {566, '?', {}, "up"},
        // Late by more than an interval: one repeat, the next an interval on.
        {700, '?', {}, "up"},
        {732, '?', {}, "-"},
        {733, '?', {}, "up"},
        // A second direction takes over with a delay of its own.
        {740, 'p', Button::Left},
        {1200, '?', {}, "-"},
        {1240, '?', {}, "left"},
        // Letting go of the other changes nothing; of the repeating one, stops it
        // though the other is still held, as keyboards do.
        {1250, 'r', Button::Up},
        {1273, '?', {}, "left"},
        {1280, 'r', Button::Left},
        {5000, '?', {}, "-"},
    };
    gamepad::AutoRepeat repeat(500, 33);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        if (s.what == 'p') repeat.press(s.button, s.at);
        if (s.what == 'r') repeat.release(s.button);
        if (s.what != '?') continue;
        const auto due = repeat.due(s.at);
        EXPECT_STREQ(due ? nameOf(*due) : "-", s.due);
    }
    EXPECT_FALSE(repeat.next());
}

}  // namespace
