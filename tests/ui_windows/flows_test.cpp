// The ways out of each window: back to the same game, into a new one, or on
// to the exit question; and how a window is shown.

#include "ui/flows.h"

#include <QApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "fixture.h"
#include "game/state.h"
#include "platform/audio/media_player.h"
#include "platform/os/clock.h"
#include "ui/controls/kit.h"
#include "ui/controls/placement.h"
#include "ui/find.h"
#include "ui/windows/about_box.h"
#include "ui/windows/close_question.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rules_window.h"
#include "ui/windows/victory_window.h"
#include "windows_fixture.h"

namespace {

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
    Form1->Timer1.tick();
}

}  // namespace

TEST_F(SecondaryWindows, eachWayOutLeadsOnAsTheFlowSays) {
    struct Way {
        const char* name;
        QWidget* from;
        std::function<void()> act;
        int newGames;
        bool mainEnabled;
        QWidget* shownAfter;  // or nullptr
    };
    const Way ways[] = {
        {"exiter No", exiter, press(exiter->BitBtn1), 1, true, nullptr},
        {"exiter close box", exiter, closeBoxOf(exiter), 1, true, nullptr},
        {"exiter1 No", exiter1, press(exiter1->BitBtn1), 0, true, nullptr},
        {"exiter1 close box", exiter1, closeBoxOf(exiter1), 0, true, nullptr},
        {"form2 OK, I'll play", form2, press(form2->Button1), 1, true, nullptr},
        {"form2 No, thanks", form2, press(form2->Button2), 0, false, exiter},
        {"gover Exit program", gover, press(gover->Button1), 0, false, exiter},
        {"gover Play again", gover, press(gover->Button2), 1, true, nullptr},
        {"aboutbox1 Play !", aboutbox1, press(aboutbox1->Button1), 0, true, nullptr},
        {"aboutbox1 close box", aboutbox1, closeBoxOf(aboutbox1), 0, true, nullptr},
        {"rules Play !", rules, press(rules->Button1), 0, true, nullptr},
        {"rules close box", rules, closeBoxOf(rules), 0, true, nullptr},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Form1->setEnabled(false);
        open(way.from);
        events.clear();
        way.act();
        EXPECT_FALSE(way.from->isVisible());
        EXPECT_EQ(count("music open"), way.newGames);
        EXPECT_EQ(Form1->isEnabled(), way.mainEnabled);
        for (const auto& [name, window] : uiwindows::secondaryWindows())
            EXPECT_EQ(window->isVisible(), window == way.shownAfter) << name;
        if (way.shownAfter) way.shownAfter->hide();
    }
}

TEST_F(SecondaryWindows, victoryAndGameOverWindowsRefuseTheWindowSystemsClose) {
    for (QWidget* window : {static_cast<QWidget*>(form2), static_cast<QWidget*>(gover)}) {
        SCOPED_TRACE(window->metaObject()->className());
        Form1->setEnabled(false);
        open(window);
        closeBox(window);
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(Form1->isEnabled());
        window->hide();
    }
}

TEST_F(SecondaryWindows, noInTheMainWindowsExitQuestionKeepsTheSameGame) {
    const std::vector<std::uint8_t> grid(std::begin(game::state.cells),
                                         std::end(game::state.cells));
    const QPoint hero(Form1->heroLeft(), Form1->heroTop());
    const int trials = game::state.trials;
    Form1->Exit1Click(Form1);
    ASSERT_TRUE(exiter1->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    exiter1->BitBtn1->click();
    EXPECT_TRUE(std::equal(grid.begin(), grid.end(), std::begin(game::state.cells)));
    EXPECT_EQ(QPoint(Form1->heroLeft(), Form1->heroTop()), hero);
    EXPECT_EQ(game::state.trials, trials);
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(SecondaryWindows, closingTheAboutWindowBringsTheMainWindowForwardTheRulesDoNot) {
    Form1->About1Click(Form1);
    ASSERT_TRUE(becomesActive(aboutbox1));
    closeBox(aboutbox1);
    EXPECT_TRUE(becomesActive(Form1));

    // Another window holds the front while the rules close.
    Form1->Rulesofthegame1Click(Form1);
    open(exiter1);
    closeBox(rules);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), exiter1);
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(SecondaryWindows, victoryTuneStartsOnShowingAndStopsOnHiding) {
    const platform::audio::MediaPlayer& tune = form2->Musplayer;
    Form1->setEnabled(false);
    open(form2);
    EXPECT_EQ(count("victory rewind"), 1);
    EXPECT_EQ(count("victory stop"), 0);
    EXPECT_TRUE(tune.isPlaying());
    passTime(300);
    showWindow(form2);  // already up: brought forward only, the tune goes on
    EXPECT_EQ(count("victory rewind"), 1);
    EXPECT_TRUE(tune.isPlaying());
    EXPECT_EQ(tune.position(), 300);
    form2->Button2->click();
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
    const platform::audio::MediaPlayer& tune = form2->Musplayer;
    const platform::audio::MediaPlayer& piece = Form1->Musplayer;
    ASSERT_GT(tune.length(), 700);
    const struct {
        const char* win;
        bool musicOn;
    } wins[] = {
        {"the first", true}, {"after a tune left halfway", true}, {"with music off", false}};
    for (const auto& [win, musicOn] : wins) {
        SCOPED_TRACE(win);
        if (bool(game::state.musicOn) != musicOn) Form1->Music1->trigger();
        winTheGame();
        ASSERT_TRUE(form2->isVisible());
        EXPECT_FALSE(piece.isPlaying());
        EXPECT_EQ(tune.isPlaying(), musicOn);
        EXPECT_EQ(tune.position(), 0);
        passTime(700);
        EXPECT_EQ(tune.position(), musicOn ? 700 : 0);
        EXPECT_FALSE(piece.isPlaying());
        form2->Button1->click();  // "OK, I'll play", before the tune has ended
        EXPECT_FALSE(tune.isPlaying());
    }
}

TEST_F(SecondaryWindows, centredTheFirstTimeThenWhereThePlayerLeftIt) {
    const QPoint centre = Form1->screen()->geometry().center();
    int shift = 0;
    for (const auto& [name, window] : uiwindows::secondaryWindows()) {
        SCOPED_TRACE(name);
        open(window);
        const QPoint offCentre = window->frameGeometry().center() - centre;
        EXPECT_LE(offCentre.manhattanLength(), 2);
        const QPoint moved(20 + shift, 30 + shift);
        shift += 10;
        window->move(moved);
        window->hide();
        open(window);
        EXPECT_EQ(window->pos(), moved);
        window->hide();
    }
}

TEST_F(SecondaryWindows, stayUsableAboveTheDisabledMainWindow) {
    Form1->setEnabled(false);
    for (const auto& [name, window] : uiwindows::secondaryWindows()) {
        SCOPED_TRACE(name);
        open(window);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(window->windowHandle()->transientParent(), Form1->windowHandle());
        window->hide();
    }
}

// In real time the start-up makes the windows after form2, and the main
// window's icon, only once the main window has been painted; a key, a
// command, the close box or a lost game that comes sooner still finds its
// window.
namespace {

// As the real-time start-up leaves them before the first paint.
void dropLateWindows() {
    const auto drop = [](auto*& window) {
        delete window;
        window = nullptr;
    };
    drop(rules);
    drop(gover);
    drop(exiter);
    drop(exiter1);
    drop(aboutbox1);
    Form1->setWindowIcon(QIcon());
}

}  // namespace

TEST_F(SecondaryWindows, theStartUpMakesTheLateWindowsOneATurnInTheirOrder) {
    dropLateWindows();
    flows::makeLateWindowsInTurns();
    EXPECT_EQ(uiwindows::secondaryWindows().size(), 2U) << "form2 and rules only";
    EXPECT_NE(rules, nullptr);
    EXPECT_EQ(gover, nullptr);
    QTRY_COMPARE(uiwindows::secondaryWindows().size(), 6U);
    QTRY_VERIFY(!Form1->windowIcon().isNull());
    // A need in between makes the rest at once.
    dropLateWindows();
    flows::makeLateWindowsInTurns();
    flows::showAbout();
    EXPECT_TRUE(aboutbox1->isVisible());
    EXPECT_FALSE(Form1->windowIcon().isNull());
}

TEST_F(SecondaryWindows, windowsMadeAfterTheFirstPaintAreThereWhenNeededSooner) {
    struct Way {
        const char* name;
        std::function<void()> act;
        const char* shown;
    };
    const Way ways[] = {
        {"F1", [] { Form1->Rulesofthegame1->trigger(); }, "rules"},
        {"About", [] { Form1->About1->trigger(); }, "aboutbox1"},
        {"Exit", [] { Form1->Exit1->trigger(); }, "exiter1"},
        {"main window's close box", [] { closeBox(Form1); }, "exiter1"},
        {"game lost", [] { Form1->showGameOverWindow(); }, "gover"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        restart();
        dropLateWindows();
        way.act();
        QWidget* window = ui::windowNamed(way.shown);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(uiwindows::secondaryWindows().size(), 6U);
        EXPECT_FALSE(Form1->windowIcon().isNull());
    }
}
