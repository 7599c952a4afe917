// The application core with a front end that only takes notes: the ways
// between the windows, the keyboard in the windows, the way back into play
// and the program's end, decided without any toolkit.

#include "app/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/recorder.h"
#include "app/replay_protocol.h"
#include "game/state.h"
#include "key_cases.h"
#include "platform/os/clock.h"
#include "fake_sound.h"

namespace {

using app::Command;
using app::Key;
using app::Window;

class NotingFrontend final : public app::Frontend {
public:
    sound::Device& soundDevice() override { return sounds; }
    void showWindow(Window) override {}
    void hideWindow(Window) override {}
    void bringMainWindowForward() override { ++broughtForward; }
    void giveMainWindowTheKeyboard() override { ++keyboardGiven; }
    void setMainWindowEnabled(bool) override {}
    void focusButton(Window, int) override {}
    void setPanel(int, std::string_view) override {}
    void playfieldChanged(const gfx::Rect&) override {}
    void moveHero(int, int) override {}
    void setHeroVisible(bool) override {}
    void setChecked(Command, bool) override {}
    void setTimerEnabled(app::Timer, bool) override {}
    void repaintMainWindow() override {}
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void showError(std::string_view text) override { messages.emplace_back(text); }
    void endProgram() override { ++ends; }

    testing_sound::FakeDevice sounds;
    int broughtForward = 0;
    int keyboardGiven = 0;
    int ends = 0;
    std::vector<std::string> messages;
};

// The buttons a game pressed, in order.
class PressNotes final : public app::Game::Observer {
public:
    void commandRan(Command) override {}
    void buttonPressed(Window window, int button, bool) override {
        presses.emplace_back(window, button);
    }
    void ticking(app::Timer) override {}

    std::vector<std::pair<Window, int>> presses;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::os::setClock(&clock_);
        game::state.soundOn = game::state.musicOn = 1;
        ASSERT_FALSE(game_.start());
        game_.mainWindowShown();
    }
    void TearDown() override { platform::os::setClock(nullptr); }

    // The secondary windows up, in their order, as the replay's dump names them.
    std::string shown() const {
        std::string names;
        for (Window w : app::kSecondaryWindows)
            if (game_.isShown(w)) names += (names.empty() ? "" : " ") + std::string(app::name(w));
        return names.empty() ? "-" : names;
    }
    // Every new game opens a piece.
    int newGames() const { return frontend_.sounds.players[sound::kMusicPlayer].opens; }
    // Wins at once: the hero beside the gate with the key.
    void win() {
        game::state.haveKey = 1;
        game::cellAt(game::state.heroRow - 1, game::state.heroCol) = game::cellGate;
        game_.tick(app::Timer::rules);
        ASSERT_TRUE(game_.isShown(Window::victory));
    }
    void lose() {
        game::state.trials = 0;
        game::cellAt(game::state.heroRow - 1, game::state.heroCol) = game::cellWall;
        game_.tick(app::Timer::rules);
        ASSERT_TRUE(game_.isShown(Window::gameOver));
    }

    platform::os::VirtualClock clock_;
    NotingFrontend frontend_;
    app::Game game_{frontend_};
};

// Each way from play to a window and back, as the window flow table has it.
TEST_F(GameTest, everyWayOutAndBackIntoPlay) {
    struct Way {
        const char* name;
        void (*out)(app::Game&);
        const char* windowsUp;
        bool mainEnabledMeanwhile;
        void (*back)(app::Game&);
        int newGamesBack;
        int broughtForward;
    };
    const Way ways[] = {
        {"About, Play !", [](app::Game& g) { g.command(Command::about); }, "aboutbox1", false,
         [](app::Game& g) { g.press(Window::about, 0); }, 0, 1},
        {"About, close box", [](app::Game& g) { g.command(Command::about); }, "aboutbox1", false,
         [](app::Game& g) { g.closeRequest(Window::about); }, 0, 1},
        {"F1, Play !", [](app::Game& g) { g.key(Window::main, Key::f1); }, "rules", false,
         [](app::Game& g) { g.press(Window::rules, 0); }, 0, 0},
        {"Rules, close box", [](app::Game& g) { g.command(Command::rules); }, "rules", false,
         [](app::Game& g) { g.closeRequest(Window::rules); }, 0, 0},
        {"Exit, No", [](app::Game& g) { g.command(Command::exit); }, "exiter1", false,
         [](app::Game& g) { g.press(Window::closeQuestion, 0); }, 0, 0},
        {"close box, Escape", [](app::Game& g) { g.closeRequest(Window::main); }, "exiter1", true,
         [](app::Game& g) { g.key(Window::closeQuestion, Key::escape); }, 0, 0},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const int broughtBefore = frontend_.broughtForward;
        const int keyboardBefore = frontend_.keyboardGiven;
        way.out(game_);
        EXPECT_EQ(shown(), way.windowsUp);
        EXPECT_EQ(game_.mainWindowEnabled(), way.mainEnabledMeanwhile);
        const int before = newGames();
        way.back(game_);
        EXPECT_EQ(shown(), "-");
        EXPECT_TRUE(game_.mainWindowEnabled());
        EXPECT_EQ(newGames() - before, way.newGamesBack);
        EXPECT_EQ(frontend_.broughtForward - broughtBefore, way.broughtForward);
        // The keyboard goes back to the main window once, after the window went.
        EXPECT_EQ(frontend_.keyboardGiven - keyboardBefore, 1);
        EXPECT_EQ(game_.keyboardWindow(), Window::main);
    }
}

TEST_F(GameTest, aFinishedGameGoesBackIntoPlayOnlyThroughANewGame) {
    struct Way {
        const char* name;
        bool won;
        std::vector<std::pair<Window, int>> presses;
    };
    const Way ways[] = {
        {"won, OK, I'll play", true, {{Window::victory, 0}}},
        {"won, No thanks, No", true, {{Window::victory, 1}, {Window::exitAfterGame, 0}}},
        {"lost, Play again", false, {{Window::gameOver, 1}}},
        {"lost, Exit program, No", false, {{Window::gameOver, 0}, {Window::exitAfterGame, 0}}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.won ? win() : lose();
        EXPECT_FALSE(game_.mainWindowEnabled());
        // The victory and game-over windows refuse a close from the window system.
        game_.closeRequest(way.won ? Window::victory : Window::gameOver);
        EXPECT_EQ(shown(), way.won ? "form2" : "gover");
        const int before = newGames();
        for (std::size_t i = 0; i < way.presses.size(); ++i) {
            EXPECT_FALSE(game_.mainWindowEnabled());
            game_.press(way.presses[i].first, way.presses[i].second);
        }
        EXPECT_EQ(shown(), "-");
        EXPECT_TRUE(game_.mainWindowEnabled());
        EXPECT_EQ(newGames() - before, 1);
    }
}

TEST_F(GameTest, behindTheCloseBoxQuestionAWinKeepsTheMainWindowDisabledUntilItIsAnswered) {
    game_.closeRequest(Window::main);
    win();
    game_.press(Window::closeQuestion, 0);  // "No"
    EXPECT_FALSE(game_.mainWindowEnabled());
    EXPECT_EQ(shown(), "form2");
    EXPECT_EQ(frontend_.sounds.players[sound::kVictoryTune].rewinds, 1);
}

TEST_F(GameTest, theMainWindowsKeysActWhereverTheKeyboardIsWhileItIsEnabled) {
    game_.closeRequest(Window::main);  // exiter1 up, the main window enabled
    const int left = game_.heroLeft();
    game_.key(Window::closeQuestion, Key::left);
    EXPECT_EQ(game_.heroLeft(), left - 16);
    EXPECT_EQ(game_.focusedButton(Window::closeQuestion), 0);  // the arrow was the game's
    // With Shift, Ctrl or Alt they are no command.
    for (unsigned mods : {app::kShift, app::kCtrl, app::kAlt}) {
        game_.key(Window::main, Key::left, mods);
        EXPECT_EQ(game_.heroLeft(), left - 16);
    }
    // The keypad's arrows (Num Lock off) are the arrows.
    game_.key(Window::main, Key::right, app::kKeypad);
    EXPECT_EQ(game_.heroLeft(), left);
    // From the menu the main window is disabled: the keys are the question's.
    game_.press(Window::closeQuestion, 0);
    game_.command(Command::exit);
    game_.key(Window::closeQuestion, Key::left);
    game_.key(Window::closeQuestion, Key::f2);
    EXPECT_EQ(game_.heroLeft(), left);
    EXPECT_EQ(game_.focusedButton(Window::closeQuestion), 1);
    // Menu commands do nothing while it is disabled.
    game_.command(Command::about);
    EXPECT_EQ(shown(), "exiter1");
}

TEST_F(GameTest, focusStartsOnTheFirstButtonMovesWithTabAndArrowsAndIsKeptWhileHidden) {
    struct Step {
        Key key;
        unsigned mods;
        int focused;
    };
    const Step steps[] = {{Key::tab, 0, 1},   {Key::tab, 0, 0},  {Key::tab, app::kShift, 1},
                          {Key::right, 0, 0}, {Key::down, 0, 1}, {Key::left, 0, 0},
                          {Key::up, 0, 1}};
    game_.command(Command::exit);
    EXPECT_EQ(game_.focusedButton(Window::closeQuestion), 0);
    for (const Step& step : steps) {
        game_.key(Window::closeQuestion, step.key, step.mods);
        EXPECT_EQ(game_.focusedButton(Window::closeQuestion), step.focused);
    }
    game_.key(Window::closeQuestion, Key::escape);  // hidden with "Yes" focused
    game_.command(Command::exit);
    EXPECT_EQ(game_.focusedButton(Window::closeQuestion), 1);
    // A window with one button keeps it.
    game_.key(Window::closeQuestion, Key::escape);
    game_.command(Command::about);
    game_.key(Window::about, Key::tab);
    EXPECT_EQ(game_.focusedButton(Window::about), 0);
}

// Each key of the table (key_cases.h) on a fresh game: the button it presses.
TEST_F(GameTest, theWindowsKeysPressTheButtonsTheTablesGiveThem) {
    for (const keycases::Case& c : keycases::kCases) {
        SCOPED_TRACE(c.name);
        NotingFrontend frontend;
        app::Game game(frontend);
        ASSERT_FALSE(game.start());
        keycases::open(game, c.window);
        ASSERT_TRUE(game.isShown(c.window));
        PressNotes notes;
        game.setObserver(&notes);
        game.buttonFocused(c.window, c.focused);
        game.key(c.window, c.key, c.mods);
        std::vector<std::pair<Window, int>> expected;
        if (c.pressed >= 0) expected.emplace_back(c.window, c.pressed);
        EXPECT_EQ(notes.presses, expected);
    }
}

// Every front end hands its keys to Game::key, which reads them from the
// tables: a shortcut added there alone acts (here "Exit" on Escape, in a copy
// of the tables; the real ones stay as they are).
TEST_F(GameTest, aShortcutAddedToTheTablesAloneActs) {
    using namespace app::layout;
    std::vector<MenuItem> gameItems(kMenus[0].items.begin(), kMenus[0].items.end());
    for (MenuItem& item : gameItems)
        if (item.command == Command::exit) item.shortcut = Key::escape;
    std::array<Menu, 3> menus = kMenus;
    menus[0].items = gameItems;
    Tables tables = kTables;
    tables.menus = menus;

    NotingFrontend frontend;
    app::Game game(frontend, tables);
    ASSERT_FALSE(game.start());
    game.mainWindowShown();
    game.key(Window::main, Key::escape);
    EXPECT_TRUE(game.isShown(Window::closeQuestion));
    EXPECT_FALSE(game.mainWindowEnabled());
    // With the main window disabled, Escape is the question's "No" again.
    game.key(Window::closeQuestion, Key::escape);
    EXPECT_FALSE(game.isShown(Window::closeQuestion));
    EXPECT_TRUE(game.mainWindowEnabled());

    game_.key(Window::main, Key::escape);
    EXPECT_EQ(shown(), "-");
}

TEST_F(GameTest, clicksGiveTheJokesAndTheKeyboardBackAfterTheBox) {
    const int left = game_.heroLeft(), top = game_.heroTop();
    game_.clickAt(left + 3, top + 3);
    game_.clickAt(game::kFieldLeft, game::kFieldTop);
    game_.clickAt(0, 0);  // the frame around the playfield
    ASSERT_EQ(frontend_.messages.size(), 2u);
    EXPECT_EQ(frontend_.messages[0], "Hey, Kestrel-48 didn NOT have a Microsoft compatible mouse!");
    EXPECT_EQ(frontend_.messages[1], "Hey, Kestrel-48 didn't have a Microsoft compatible mouse!");
    EXPECT_EQ(game_.panel(4), "Kestrel didn't have an MS mouse");
    EXPECT_EQ(frontend_.keyboardGiven, 2);
    // Over a hidden hero the click is the playfield's; a disabled window takes none.
    game_.hideHero();
    game_.clickAt(left + 3, top + 3);
    game_.command(Command::about);
    game_.clickAt(left + 3, top + 3);
    EXPECT_EQ(frontend_.messages.size(), 3u);
    EXPECT_EQ(game_.panel(4), "Kestrel didn't have an MS mouse");
}

TEST_F(GameTest, yesEndsTheProgramAndNothingActsAfterwards) {
    game_.command(Command::exit);
    game_.press(Window::closeQuestion, 1);
    EXPECT_TRUE(game_.ended());
    EXPECT_EQ(shown(), "-");
    const std::string before = game_.dump();
    game_.command(Command::about);
    game_.key(Window::main, Key::f2);
    game_.closeRequest(Window::main);
    game_.tick(app::Timer::rules);
    EXPECT_EQ(game_.dump(), before);
    EXPECT_EQ(frontend_.ends, 1);
}

// What the recorder writes of each input, in the replay's words: the clock
// readings a new game takes before its line, closes after theirs, clicks
// before their box, nothing for input the game did not take.
TEST_F(GameTest, theRecorderWritesEveryInputTheGameHandledInTheReplaysWords) {
    std::string script;
    {
        app::Recorder recorder([&](std::string_view line) { script += line; });
        recorder.beginStartUp();
        recorder.started(&game_);
        clock_.queueReadings({2000});
        clock_.advance(40);
        game_.key(Window::main, Key::f2);
        game_.closeRequest(Window::main);
        game_.key(Window::closeQuestion, Key::escape);
        game_.command(Command::rules);
        game_.clickAt(game::kFieldLeft + 20, game::kFieldTop + 30);  // disabled: nothing
        game_.closeRequest(Window::rules);
        game_.closeRequest(Window::about);  // not shown: nothing happens, as in the replay
        game_.clickAt(game_.heroLeft() + 3, game_.heroTop() + 3);
        game_.clickAt(game::kFieldLeft + 20, game::kFieldTop + 30);
        game_.clickAt(0, 0);             // the frame: no click of the game's
        game_.tick(app::Timer::bullet);  // disabled: no tick
        game_.tick(app::Timer::rules);
        game_.command(Command::about);
        game_.press(Window::about, 0);
        clock_.advance(5);
        // A recording saved now ends as finish() would end it, and the
        // game goes on being recorded.
        EXPECT_EQ(recorder.closingLines(), "wait 5\ndump\n");
        EXPECT_EQ(recorder.closingLines(), "wait 5\ndump\n");
        clock_.advance(2);
        game_.command(Command::exit);
        game_.press(Window::closeQuestion, 1);
        game_.tick(app::Timer::rules);  // ended: nothing
    }
    EXPECT_EQ(script, std::string(replay::kRecordingHeader) +
                          "\nstart\n"
                          "wait 40\nclock 2000 2000\nmenu game.another\n"
                          "close main\nkey escape\nmenu help.rules\nclose rules\nclose aboutbox1\n"
                          "click hero\nclick playfield 20 30\ntick rules\nmenu help.about\n"
                          "press aboutbox1.Button1\n"
                          "wait 7\nmenu game.exit\npress exiter1.yes\ndump\n");
}

TEST(GameStart, aSoundFileThatCannotBeOpenedStopsTheStartUpWhereItIs) {
    struct Case {
        std::size_t failing;
        bool firstGameRan;
    };
    for (const Case c : {Case{0, false}, Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.failing);
        platform::os::VirtualClock clock;
        platform::os::setClock(&clock);
        NotingFrontend frontend;
        frontend.sounds.players[c.failing].failsToOpen = true;
        frontend.sounds.players[c.failing].failure = "cannot open";
        app::Game game(frontend);
        EXPECT_EQ(game.start(), std::optional<std::string>("cannot open"));
        EXPECT_TRUE(game.ended());
        EXPECT_EQ(frontend.sounds.music().opens, c.firstGameRan ? 1 : 0);
        // The layout's texts stay until a first game replaces them.
        EXPECT_EQ(game.panel(0), c.firstGameRan ? "Key: none" : "Key: none.");
        platform::os::setClock(nullptr);
    }
}

}  // namespace
