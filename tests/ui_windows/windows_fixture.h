#pragma once
// A fresh set of the seven windows for each test, the main window shown, and
// the events the game traces (music, victory tune, message boxes) and the
// buttons it pressed.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game.h"
#include "fixture.h"

class ExitQuestion;
class GameOverWindow;
class InfoWindow;
class MainWindow;
class VictoryWindow;
class QWidget;

class SecondaryWindows : public ::testing::Test, private app::Game::Observer {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh set of windows within one test.
    void restart() {
        TearDown();
        SetUp();
    }

    static bool becomesActive(QWidget* window);
    // Brings window up the game's way (keycases::open) and waits until it is
    // the active window.
    void open(app::Window which);
    // Takes window down the game's way back into play, leaving its focus as
    // it is: "OK, I'll play", "Play again", or its close box.
    void close(app::Window which);
    // How many traced events begin with prefix.
    int count(std::string_view prefix) const;
    // How often the game pressed a button of a window (by its index in tab
    // order), whichever way: a click, a key.
    int presses(app::Window which, int button) const;

    app::Game& game();

    // The windows of the fresh set.
    MainWindow* main = nullptr;
    VictoryWindow* victory = nullptr;
    GameOverWindow* gameOver = nullptr;
    ExitQuestion* exitAfterGame = nullptr;
    ExitQuestion* closeQuestion = nullptr;
    InfoWindow* about = nullptr;
    InfoWindow* rules = nullptr;

    std::vector<std::string> events;
    std::vector<std::pair<app::Window, int>> pressed;

private:
    void commandRan(app::Command) override {}
    void buttonPressed(app::Window window, int button, bool) override {
        pressed.emplace_back(window, button);
    }
    void ticking(app::Timer) override {}
};
