// The ways out of each window: back to the same game, into a new one, or on
// to the exit question; and how a window is shown.

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "game/state.h"
#include "platform/audio/media_player.h"
#include "platform/os/clock.h"
#include "sound/effects.h"
#include "ui/controls/picture.h"
#include "ui/find.h"
#include "ui/session.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/info_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/victory_window.h"
#include "windows_fixture.h"

namespace {

using app::Window;

// A close request from the window system: the close box or Alt+F4.
void closeBox(QWidget* window) {
    window->windowHandle()->close();
    QCoreApplication::processEvents();
}

std::function<void()> press(QPushButton* button) {
    return [button] { button->click(); };
}

std::function<void()> closeBoxOf(QWidget* window) {
    return [window] { closeBox(window); };
}

// Virtual time: what is playing moves on by ms.
void passTime(int ms) {
    platform::os::clock().sleep(ms);
}

// The hero holding the key stands below a gate cell; the next rule check
// leaves through it.
void winTheGame() {
    const int row = game::state.heroRow;
    const int col = game::state.heroCol;
    for (const auto& [r, c] : {std::pair{row + 1, col}, {row, col - 1}, {row, col + 1}})
        game::cellAt(r, c) = game::cellFree;
    game::cellAt(row - 1, col) = game::cellGate;
    game::state.haveKey = 1;
    uiwindows::session().windows().timer(app::Timer::rules).tick();
}

}  // namespace

TEST_F(SecondaryWindows, eachWayOutLeadsOnAsTheFlowSays) {
    struct Way {
        const char* name;
        Window from;
        std::function<void()> act;
        int newGames;
        bool mainEnabled;
        std::optional<Window> shownAfter;
    };
    const Way ways[] = {
        {"exiter No", Window::exitAfterGame, press(exitAfterGame->noButton), 1, true, {}},
        {"exiter close box", Window::exitAfterGame, closeBoxOf(exitAfterGame), 1, true, {}},
        {"exiter1 No", Window::closeQuestion, press(closeQuestion->noButton), 0, true, {}},
        {"exiter1 close box", Window::closeQuestion, closeBoxOf(closeQuestion), 0, true, {}},
        {"form2 OK, I'll play", Window::victory, press(victory->playButton), 1, true, {}},
        {"form2 No, thanks", Window::victory, press(victory->exitButton), 0, false,
         Window::exitAfterGame},
        {"gover Exit program", Window::gameOver, press(gameOver->exitButton), 0, false,
         Window::exitAfterGame},
        {"gover Play again", Window::gameOver, press(gameOver->playAgainButton), 1, true, {}},
        {"aboutbox1 Play !", Window::about, press(about->playButton), 0, true, {}},
        {"aboutbox1 close box", Window::about, closeBoxOf(about), 0, true, {}},
        {"rules Play !", Window::rules, press(rules->playButton), 0, true, {}},
        {"rules close box", Window::rules, closeBoxOf(rules), 0, true, {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        open(way.from);
        events.clear();
        way.act();
        EXPECT_FALSE(uiwindows::window(way.from)->isVisible());
        EXPECT_EQ(count("music open"), way.newGames);
        EXPECT_EQ(main->isEnabled(), way.mainEnabled);
        for (const auto& [name, window] : uiwindows::secondaryWindows())
            EXPECT_EQ(window->isVisible(),
                      way.shownAfter && window == uiwindows::window(*way.shownAfter))
                << name;
        if (way.shownAfter) close(*way.shownAfter);
    }
}

TEST_F(SecondaryWindows, victoryAndGameOverWindowsRefuseTheWindowSystemsClose) {
    for (Window which : {Window::victory, Window::gameOver}) {
        SCOPED_TRACE(app::name(which));
        QWidget* window = uiwindows::window(which);
        open(which);
        closeBox(window);
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(main->isEnabled());
        close(which);
    }
}

TEST_F(SecondaryWindows, noInTheMainWindowsExitQuestionKeepsTheSameGame) {
    const std::vector<std::uint8_t> grid(std::begin(game::state.cells),
                                         std::end(game::state.cells));
    const QPoint hero(game().heroLeft(), game().heroTop());
    const int trials = game::state.trials;
    main->command(app::Command::exit)->trigger();
    ASSERT_TRUE(closeQuestion->isVisible());
    EXPECT_FALSE(main->isEnabled());
    closeQuestion->noButton->click();
    EXPECT_TRUE(std::equal(grid.begin(), grid.end(), std::begin(game::state.cells)));
    EXPECT_EQ(QPoint(game().heroLeft(), game().heroTop()), hero);
    EXPECT_EQ(main->hero->pos(), hero);
    EXPECT_EQ(game::state.trials, trials);
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(SecondaryWindows, closingTheAboutWindowBringsTheMainWindowForwardTheRulesDoNot) {
    main->command(app::Command::about)->trigger();
    ASSERT_TRUE(becomesActive(about));
    closeBox(about);
    EXPECT_TRUE(becomesActive(main));

    // Another window holds the front while the rules close.
    main->command(app::Command::rules)->trigger();
    open(Window::closeQuestion);
    closeBox(rules);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), closeQuestion);
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(SecondaryWindows, victoryTuneStartsOnShowingAndStopsOnHiding) {
    const platform::audio::MediaPlayer& tune =
        uiwindows::session().players().media(sound::kVictoryTune);
    open(Window::victory);
    EXPECT_EQ(count("victory rewind"), 1);
    EXPECT_EQ(count("victory stop"), 0);
    EXPECT_TRUE(tune.isPlaying());
    passTime(300);
    game().showVictoryWindow();  // already up: brought forward only, the tune goes on
    EXPECT_EQ(count("victory rewind"), 1);
    EXPECT_TRUE(tune.isPlaying());
    EXPECT_EQ(tune.position(), 300);
    victory->exitButton->click();
    EXPECT_EQ(count("victory stop"), 1);
    EXPECT_FALSE(tune.isPlaying());
    passTime(300);
    EXPECT_EQ(tune.position(), 300);
}

// What the player hears at a win, through the rule check: the tune starts
// from its beginning every time, also when the window was left before the
// tune had ended, and not at all with music off. The background piece is
// silent behind the window either way.
TEST_F(SecondaryWindows, everyWinPlaysTheVictoryTuneFromItsBeginningOnlyWithMusicOn) {
    struct MusicBackOn {
        ~MusicBackOn() { game::state.musicOn = 1; }
    } musicBackOn;
    const platform::audio::MediaPlayer& tune =
        uiwindows::session().players().media(sound::kVictoryTune);
    const platform::audio::MediaPlayer& piece = uiwindows::session().players().music();
    ASSERT_GT(tune.length(), 700);
    const struct {
        const char* win;
        bool musicOn;
    } wins[] = {
        {"the first", true}, {"after a tune left halfway", true}, {"with music off", false}};
    for (const auto& [win, musicOn] : wins) {
        SCOPED_TRACE(win);
        if (bool(game::state.musicOn) != musicOn) main->command(app::Command::music)->trigger();
        winTheGame();
        ASSERT_TRUE(victory->isVisible());
        EXPECT_FALSE(piece.isPlaying());
        EXPECT_EQ(tune.isPlaying(), musicOn);
        EXPECT_EQ(tune.position(), 0);
        passTime(700);
        EXPECT_EQ(tune.position(), musicOn ? 700 : 0);
        EXPECT_FALSE(piece.isPlaying());
        victory->playButton->click();  // "OK, I'll play", before the tune has ended
        EXPECT_FALSE(tune.isPlaying());
    }
}

TEST_F(SecondaryWindows, centredTheFirstTimeThenWhereThePlayerLeftIt) {
    const QPoint centre = main->screen()->geometry().center();
    int shift = 0;
    for (Window which : app::kSecondaryWindows) {
        SCOPED_TRACE(app::name(which));
        QWidget* window = uiwindows::window(which);
        open(which);
        const QPoint offCentre = window->frameGeometry().center() - centre;
        EXPECT_LE(offCentre.manhattanLength(), 2);
        const QPoint moved(20 + shift, 30 + shift);
        shift += 10;
        window->move(moved);
        close(which);
        open(which);
        EXPECT_EQ(window->pos(), moved);
        close(which);
    }
}

TEST_F(SecondaryWindows, stayUsableAboveTheDisabledMainWindow) {
    for (Window which : app::kSecondaryWindows) {
        SCOPED_TRACE(app::name(which));
        QWidget* window = uiwindows::window(which);
        open(which);
        EXPECT_FALSE(main->isEnabled());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(window->windowHandle()->transientParent(), main->windowHandle());
        close(which);
    }
}

// In real time the start-up makes the windows after form2, and the main
// window's icon, only once the main window has been painted; a key, a
// command, the close box or a lost game that comes sooner still finds its
// window.
namespace {

// A game with its windows as the real-time start-up leaves them before the
// main window's first paint: the main window, without its icon, and form2.
struct EarlyWindows {
    EarlyWindows() {
        windows.attach(game);
        game.start(app::Game::OnMissingSound::keepGoing);
        game.mainWindowShown();
        windows.mainWindow()->show();
    }
    ~EarlyWindows() {
        // Whatever the windows left for the next turn of the event loop.
        QCoreApplication::processEvents();
    }

    sound::MediaPlayers players;
    ui::QtFrontend windows{players};
    app::Game game{windows};
};

}  // namespace

TEST_F(SecondaryWindows, theStartUpMakesTheLateWindowsOneATurnInTheirOrder) {
    uiwindows::destroyWindows();
    {
        EarlyWindows early;
        ASSERT_EQ(ui::secondaryWindows().size(), 1U) << "form2 only";
        ASSERT_TRUE(early.windows.mainWindow()->windowIcon().isNull());
        early.windows.makeLateWindowsInTurns();
        EXPECT_EQ(ui::secondaryWindows().size(), 2U) << "form2 and rules only";
        EXPECT_NE(early.windows.infoWindow(Window::rules), nullptr);
        EXPECT_EQ(early.windows.gameOverWindow(), nullptr);
        QTRY_COMPARE(ui::secondaryWindows().size(), 6U);
        QTRY_VERIFY(!early.windows.mainWindow()->windowIcon().isNull());
    }
    // A need in between makes the rest at once.
    EarlyWindows early;
    early.windows.makeLateWindowsInTurns();
    early.game.command(app::Command::about);
    ASSERT_NE(early.windows.infoWindow(Window::about), nullptr);
    EXPECT_TRUE(early.windows.infoWindow(Window::about)->isVisible());
    EXPECT_FALSE(early.windows.mainWindow()->windowIcon().isNull());
}

TEST_F(SecondaryWindows, windowsMadeAfterTheFirstPaintAreThereWhenNeededSooner) {
    struct Way {
        const char* name;
        std::function<void(EarlyWindows&)> act;
        const char* shown;
    };
    const auto trigger = [](app::Command command) {
        return [command](EarlyWindows& e) { e.windows.mainWindow()->command(command)->trigger(); };
    };
    const Way ways[] = {
        {"F1", trigger(app::Command::rules), "rules"},
        {"About", trigger(app::Command::about), "aboutbox1"},
        {"Exit", trigger(app::Command::exit), "exiter1"},
        {"main window's close box", [](EarlyWindows& e) { closeBox(e.windows.mainWindow()); },
         "exiter1"},
        {"game lost", [](EarlyWindows& e) { e.game.showGameOverWindow(); }, "gover"},
    };
    uiwindows::destroyWindows();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        EarlyWindows early;
        way.act(early);
        QWidget* window = ui::windowNamed(way.shown);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(ui::secondaryWindows().size(), 6U);
        EXPECT_FALSE(early.windows.mainWindow()->windowIcon().isNull());
    }
}
