// A controller's buttons as the game's keys, for every front end: which key
// each button stands for in the main window and in the others, and that a
// release and the repeats keep the key of their press.

#include "app/gamepad.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using app::Key;
using app::gamepad::Button;
using app::gamepad::Stroke;

TEST(GamepadKeys, standForTheGamesKeysInTheMainWindowAndADialogsInTheOthers) {
    struct Row {
        Button button;
        Stroke main, other;
        bool repeats;
    };
    const Stroke backTab{Key::tab, app::kShift};
    const Row rows[] = {
        {Button::Up, {Key::up}, backTab, true},
        {Button::Left, {Key::left}, backTab, true},
        {Button::Down, {Key::down}, {Key::tab}, true},
        {Button::Right, {Key::right}, {Key::tab}, true},
        {Button::South, {Key::space}, {Key::enter}, false},
        {Button::East, {Key::escape}, {Key::escape}, false},
        {Button::Start, {Key::f2}, {Key::f2}, false},
        {Button::Back, {Key::f1}, {Key::f1}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.button));
        EXPECT_EQ(app::gamepad::keyFor(r.button, true), r.main);
        EXPECT_EQ(app::gamepad::keyFor(r.button, false), r.other);
        EXPECT_EQ(app::gamepad::repeats(r.button), r.repeats);
    }
}

TEST(GamepadKeys, aReleaseAndTheRepeatsAreThePressesKeyWhereverTheKeyboardWent) {
    app::gamepad::Keys keys(33, 500);
    // Pressed in a dialog, which then gives the main window the keyboard.
    EXPECT_EQ(keys.changed(Button::Down, true, false, 0), Stroke{Key::tab});
    EXPECT_EQ(keys.next(), 500);
    EXPECT_EQ(keys.due(499), std::nullopt);
    EXPECT_EQ(keys.due(500), Stroke{Key::tab});
    EXPECT_EQ(keys.changed(Button::South, true, true, 510), Stroke{Key::space});
    EXPECT_EQ(keys.due(533), Stroke{Key::tab});  // Fire does not repeat nor stop the repeat
    EXPECT_EQ(keys.changed(Button::Down, false, true, 540), Stroke{Key::tab});
    EXPECT_EQ(keys.next(), std::nullopt);
    EXPECT_EQ(keys.changed(Button::South, false, false, 550), Stroke{Key::space});
    // A release with no press before it (held when the front end started).
    EXPECT_EQ(keys.changed(Button::Up, false, true, 560), std::nullopt);
}

}  // namespace
