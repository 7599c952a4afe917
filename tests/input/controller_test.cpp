// A controller of SDL's own (a virtual joystick with the standard layout)
// plays through the real windows in virtual time: it walks the hero, fires,
// answers the victory window and the others, and comes and goes.

#include <SDL.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "../ui_windows/fixture.h"
#include "game/state.h"
#include "platform/os/trace.h"
#include "ui/gamepad_keys.h"
#include "ui/session.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/info_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/victory_window.h"

namespace {

bool activates(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        uiwindows::createWindows();
        ui::QtFrontend& windows = uiwindows::session().windows();
        main = windows.mainWindow();
        victory = windows.victoryWindow();
        closeQuestion = windows.exitQuestion(app::Window::closeQuestion);
        rules = windows.infoWindow(app::Window::rules);
        uiwindows::session().showMainWindow();
        ASSERT_TRUE(activates(main));
        platform::os::setTraceSink([this](std::string_view event) { events.emplace_back(event); });
        keys = new gamepad::GamepadKeys(main, [this] { return now; });
        // A joystick node: SDL's controller support starts at once.
        QFile(devices.filePath("js0")).open(QIODevice::WriteOnly);
        std::string why;
        ASSERT_TRUE(keys->start(why, devices.path())) << why;
    }

    void TearDown() override {
        unplug();
        delete keys;
        platform::os::setTraceSink({});
        uiwindows::destroyWindows();
    }

    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Scripted pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index));
        instance = SDL_JoystickGetDeviceInstanceID(index);
        keys->pad().poll();
        joystick = SDL_JoystickFromInstanceID(instance);
        ASSERT_NE(joystick, nullptr);
    }

    void unplug() {
        if (!joystick) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
        joystick = nullptr;
        keys->pad().poll();
    }

    // What the controller does is seen at the watch's next reading.
    void hold(SDL_GameControllerButton button, bool down = true) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        keys->pad().poll();
    }
    void click(SDL_GameControllerButton button) {
        hold(button);
        hold(button, false);
    }
    void stick(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, Sint16(value));
        keys->pad().poll();
    }

    // One millisecond of the game: the repeats due and a rule check.
    void millisecond() {
        ++now;
        keys->repeatDue();
        timer(app::Timer::rules).tick();
    }

    static platform::os::Timer& timer(app::Timer which) {
        return uiwindows::session().windows().timer(which);
    }

    int count(std::string_view prefix) const {
        return int(std::count_if(events.begin(), events.end(),
                                 [prefix](const std::string& e) { return e.starts_with(prefix); }));
    }

    // The offscreen platform leaves the keyboard with a window it hid, where
    // a window manager would hand it to the main window.
    void focusMainWindow() {
        main->activateWindow();
        ASSERT_TRUE(activates(main));
    }

    MainWindow* main = nullptr;
    VictoryWindow* victory = nullptr;
    ExitQuestion* closeQuestion = nullptr;
    InfoWindow* rules = nullptr;

    QTemporaryDir devices;
    gamepad::GamepadKeys* keys = nullptr;
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID instance = -1;
    std::int64_t now = 0;
    std::vector<std::string> events;
};

// A free field: the pistol two cells left of the start, a wall above in the
// column the hero then walks, the key beside it and the gate at the top.
void layOutAFieldToWalk() {
    std::fill(std::begin(game::state.cells), std::end(game::state.cells), game::cellFree);
    game::cellAt(20, 28) = game::cellPistol;
    game::cellAt(10, 29) = game::cellWall;
    game::cellAt(5, 28) = game::cellKey;
    for (int col = 28; col < 32; ++col) game::cellAt(0, col) = game::cellGate;
}

TEST_F(Controller, walksFiresWinsAndAnswersTheWindows) {
    plugIn();
    layOutAFieldToWalk();

    click(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(game::state.heroCol, 29);
    timer(app::Timer::rules).tick();
    EXPECT_EQ(main->panelText(1), "Pistol: loaded.");

    click(SDL_CONTROLLER_BUTTON_A);
    platform::os::Timer& bullet = timer(app::Timer::bullet);
    ASSERT_TRUE(bullet.enabled());
    for (int i = 0; i < 30 && bullet.enabled(); ++i) bullet.tick();
    EXPECT_EQ(game::cellAt(10, 29), game::cellFree);
    EXPECT_EQ(main->panelText(2), "Bullets: 1");

    // Held up: one cell at once, then one per repeat, past the key to the gate.
    stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    EXPECT_EQ(game::state.heroRow, 19);
    while (!victory->isVisible() && now < 5000) millisecond();
    const int interval = 1000 / QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    EXPECT_EQ(now, 500 + 17 * interval);
    EXPECT_EQ(game::state.heroRow, -1);  // out through the gate
    EXPECT_TRUE(game::state.haveKey);
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);

    // The victory window: the D-pad moves between its buttons, south presses one.
    ASSERT_TRUE(activates(victory));
    EXPECT_EQ(QApplication::focusWidget(), victory->playButton);
    click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(QApplication::focusWidget(), victory->exitButton);
    click(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(QApplication::focusWidget(), victory->playButton);
    click(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(victory->isVisible());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(game::state.haveKey);
    EXPECT_EQ(game::state.heroRow, game::kStartRow);

    // Start lays out another labyrinth; Back shows the rules, south plays on.
    focusMainWindow();
    const int newGames = count("music open");
    click(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(count("music open"), newGames + 1);
    click(SDL_CONTROLLER_BUTTON_BACK);
    ASSERT_TRUE(activates(rules));
    click(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(rules->isVisible());
    EXPECT_TRUE(main->isEnabled());

    // East is Escape: No to the exit question.
    focusMainWindow();
    main->command(app::Command::exit)->trigger();
    ASSERT_TRUE(activates(closeQuestion));
    click(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(closeQuestion->isVisible());
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(Controller, isReadOnlyWhileConnectedAndLetsGoWhenUnplugged) {
    EXPECT_FALSE(keys->pad().polling());
    plugIn();
    EXPECT_EQ(keys->pad().controllers(), 1);
    EXPECT_TRUE(keys->pad().polling());

    std::fill(std::begin(game::state.cells), std::end(game::state.cells), game::cellFree);
    hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(game::state.heroCol, 29);
    unplug();
    EXPECT_EQ(keys->pad().controllers(), 0);
    EXPECT_FALSE(keys->pad().polling());
    for (int i = 0; i < 2000; ++i) millisecond();
    EXPECT_EQ(game::state.heroCol, 29);  // the key was let go with the controller
}

TEST_F(Controller, aDeviceNodeComingWakesTheWatch) {
    EXPECT_FALSE(keys->pad().polling());
    QFile node(devices.filePath("event7"));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    EXPECT_TRUE(QTest::qWaitFor([this] { return keys->pad().polling(); }));
}

}  // namespace
