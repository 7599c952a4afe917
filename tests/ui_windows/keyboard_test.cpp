// Focus, Tab, Enter, Escape and the access letters in the six windows: real
// key events on the real windows, which the windows hand to the game, and
// the focus the game sets, shown by the windows. The keys' table is the
// core's (tests/app/key_cases.h).

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "tests/app/key_cases.h"
#include "ui/session.h"
#include "ui/window_input.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/info_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/victory_window.h"
#include "windows_fixture.h"

namespace {

using app::Window;

// The buttons of each window in tab order; the about and rules windows have one.
struct Buttons {
    Window which;
    QWidget* window;
    QPushButton* first;
    QPushButton* second;

    const char* name() const { return app::name(which).data(); }
    // The index of a button in tab order.
    int index(QPushButton* button) const { return button == second && first != second ? 1 : 0; }
};

std::vector<Buttons> everyWindowsButtons() {
    const ui::QtFrontend& w = uiwindows::session().windows();
    ExitQuestion* exiter = w.exitQuestion(Window::exitAfterGame);
    ExitQuestion* exiter1 = w.exitQuestion(Window::closeQuestion);
    InfoWindow* about = w.infoWindow(Window::about);
    InfoWindow* rules = w.infoWindow(Window::rules);
    return {
        {Window::victory, w.victoryWindow(), w.victoryWindow()->playButton,
         w.victoryWindow()->exitButton},
        {Window::gameOver, w.gameOverWindow(), w.gameOverWindow()->exitButton,
         w.gameOverWindow()->playAgainButton},
        {Window::exitAfterGame, exiter, exiter->noButton, exiter->yesButton},
        {Window::closeQuestion, exiter1, exiter1->noButton, exiter1->yesButton},
        {Window::about, about, about->playButton, about->playButton},
        {Window::rules, rules, rules->playButton, rules->playButton},
    };
}

QWidget* focus() {
    return QApplication::focusWidget();
}

QPushButton* button(Window which, int index) {
    return uiwindows::control<QPushButton>(std::string(app::name(which)) + '.' +
                                           std::string(app::buttons(which).names[index]));
}

}  // namespace

TEST_F(SecondaryWindows, focusStartsOnTheFirstButtonThenStaysWithTheLastFocused) {
    for (const Buttons& w : everyWindowsButtons()) {
        SCOPED_TRACE(w.name());
        open(w.which);
        EXPECT_EQ(focus(), w.first);
        QTest::keyClick(focus(), Qt::Key_Tab);
        EXPECT_EQ(focus(), w.second);
        close(w.which);

        open(w.which);
        EXPECT_EQ(focus(), w.second);
        QTest::keyClick(focus(), Qt::Key_Tab);
        EXPECT_EQ(focus(), w.first);  // the tab order wraps round
        close(w.which);
    }
}

// The table of keys (tests/app/key_cases.h) as real key events into the
// window that has the keyboard: each presses the button the game gives it
// there, at once and once (no shortcut of Qt's acts on it besides).
TEST_F(SecondaryWindows, theWindowsKeysPressTheButtonsTheTablesGiveThem) {
    for (const keycases::Case& c : keycases::kCases) {
        SCOPED_TRACE(c.name);
        restart();  // a press has its consequences ("Yes" ends the program)
        open(c.window);
        if (c.focused >= 0)
            button(c.window, c.focused)->setFocus();
        else if (focus())
            focus()->clearFocus();
        ASSERT_EQ(game().focusedButton(c.window), c.focused);
        pressed.clear();
        // The keypad's Enter is a key of its own to Qt.
        const Qt::Key key =
            c.key == app::Key::enter && (c.mods & app::kKeypad) ? Qt::Key_Enter : ui::qtKey(c.key);
        QTest::keyClick(focus() ? focus() : uiwindows::window(c.window), key,
                        ui::qtModifiers(c.mods));
        std::vector<std::pair<Window, int>> expected;
        if (c.pressed >= 0) expected.emplace_back(c.window, c.pressed);
        EXPECT_EQ(pressed, expected);
    }
}

TEST_F(SecondaryWindows, yesShowsAsTheDefaultButtonOfBothExitQuestionsWhileNoneHasTheFocus) {
    for (Window which : {Window::exitAfterGame, Window::closeQuestion}) {
        ExitQuestion* window = uiwindows::session().windows().exitQuestion(which);
        QPushButton* no = window->noButton;
        QPushButton* yes = window->yesButton;
        SCOPED_TRACE(app::name(which));
        open(which);
        // A button with the focus stands in for the default while it has it.
        ASSERT_EQ(focus(), no);
        EXPECT_TRUE(no->isDefault());
        EXPECT_FALSE(yes->isDefault());
        QTest::keyClick(focus(), Qt::Key_Tab);
        QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), no);

        no->clearFocus();
        EXPECT_TRUE(yes->isDefault());
        EXPECT_FALSE(no->isDefault());
        close(which);
    }
}

TEST_F(SecondaryWindows, allFourArrowsMoveTheFocusBetweenTheButtons) {
    struct Step {
        Qt::Key key;
        bool onYes;  // afterwards
    };
    const Step steps[] = {{Qt::Key_Right, true}, {Qt::Key_Right, false}, {Qt::Key_Down, true},
                          {Qt::Key_Down, false}, {Qt::Key_Left, true},   {Qt::Key_Up, false},
                          {Qt::Key_Up, true}};
    for (const Buttons& w : everyWindowsButtons()) {
        SCOPED_TRACE(w.name());
        open(w.which);
        ASSERT_EQ(focus(), w.first);
        for (const Step& step : steps) {
            QTest::keyClick(focus(), step.key);
            EXPECT_EQ(focus(), step.onYes ? w.second : w.first) << step.key;
        }
        close(w.which);
    }
}

TEST_F(SecondaryWindows, behindTheCloseBoxQuestionTheGameTakesTheArrowsFirst) {
    main->close();
    ASSERT_TRUE(becomesActive(closeQuestion));
    ASSERT_EQ(focus(), closeQuestion->noButton);
    QTest::keyClick(focus(), Qt::Key_Up);
    QTest::keyClick(focus(), Qt::Key_Left);
    EXPECT_EQ(game().heroTop(), 308);
    EXPECT_EQ(game().heroLeft(), 468);
    EXPECT_EQ(focus(), closeQuestion->noButton);
}
