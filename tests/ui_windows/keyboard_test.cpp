// Focus, Tab, Enter, Escape and the access letters in the six windows: real
// key events on the real windows, which the windows hand to the game, and
// the focus the game sets, shown by the windows.

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "ui/session.h"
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

TEST_F(SecondaryWindows, enterPressesTheFocusedButton) {
    const std::size_t windows = everyWindowsButtons().size();
    for (std::size_t i = 0; i < windows; ++i)
        for (bool onSecond : {false, true})
            for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
                // A press has its consequences ("Yes" ends the program): fresh windows each time.
                restart();
                const Buttons w = everyWindowsButtons()[i];
                QPushButton* target = onSecond ? w.second : w.first;
                SCOPED_TRACE(std::string(w.name()) + ' ' + target->text().toStdString());
                open(w.which);
                target->setFocus();
                pressed.clear();
                QTest::keyClick(focus(), enter);
                EXPECT_EQ(pressed.size(), 1U);
                EXPECT_EQ(presses(w.which, w.index(target)), 1);
            }
}

TEST_F(SecondaryWindows, escapeAnswersNoInBothExitQuestionsWhereverTheFocusIs) {
    struct Question {
        Window which;
        int newGames;
    };
    for (const Question& q :
         {Question{Window::exitAfterGame, 1}, Question{Window::closeQuestion, 0}})
        for (int button : {0, 1}) {
            ExitQuestion* window = uiwindows::session().windows().exitQuestion(q.which);
            QPushButton* focused = button == 0 ? window->noButton : window->yesButton;
            SCOPED_TRACE(std::string(app::name(q.which)) + ' ' + focused->text().toStdString());
            open(q.which);
            focused->setFocus();
            events.clear();
            pressed.clear();
            QTest::keyClick(focus(), Qt::Key_Escape);
            EXPECT_FALSE(window->isVisible());
            EXPECT_TRUE(main->isEnabled());
            EXPECT_EQ(count("music open"), q.newGames);
            EXPECT_EQ(presses(q.which, 1), 0);
        }
}

TEST_F(SecondaryWindows, escapeLeavesTheOtherWindowsUp) {
    for (Window which : {Window::victory, Window::gameOver, Window::about, Window::rules}) {
        SCOPED_TRACE(app::name(which));
        open(which);
        QTest::keyClick(focus(), Qt::Key_Escape);
        EXPECT_TRUE(uiwindows::window(which)->isVisible());
        EXPECT_FALSE(main->isEnabled());
        close(which);
    }
}

TEST_F(SecondaryWindows, altLettersPressNoAndYes) {
    open(Window::closeQuestion);
    QTest::keyClick(focus(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !closeQuestion->isVisible(); }));
    EXPECT_TRUE(main->isEnabled());

    open(Window::closeQuestion);
    QTest::keyClick(focus(), Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return presses(Window::closeQuestion, 1) == 1; }));
    EXPECT_TRUE(game().ended());
}

TEST_F(SecondaryWindows, yesIsTheDefaultButtonOfBothExitQuestions) {
    for (Window which : {Window::exitAfterGame, Window::closeQuestion}) {
        restart();  // Enter on "Yes" ends the program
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

        // With no button focused, "Yes" is the default again and Enter presses it.
        no->clearFocus();
        EXPECT_TRUE(yes->isDefault());
        EXPECT_FALSE(no->isDefault());
        pressed.clear();
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(presses(which, 1), 1);
        EXPECT_EQ(pressed.size(), 1U);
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

TEST_F(SecondaryWindows, accessLettersAlonePressTheirButtonsWhileAButtonHasTheFocus) {
    for (Window which : {Window::exitAfterGame, Window::closeQuestion})
        for (Qt::Key letter : {Qt::Key_N, Qt::Key_Y}) {
            restart();  // "Yes" ends the program
            ExitQuestion* window = uiwindows::session().windows().exitQuestion(which);
            const int target = letter == Qt::Key_Y ? 1 : 0;
            SCOPED_TRACE(
                std::string(app::name(which)) + ' ' +
                (target == 1 ? window->yesButton : window->noButton)->text().toStdString());
            open(which);
            pressed.clear();

            QWidget* focused = focus();
            focused->clearFocus();
            QTest::keyClick(window, letter);
            QTest::qWait(200);
            EXPECT_TRUE(pressed.empty()) << "pressed with no button focused";

            focused->setFocus();
            QTest::keyClick(focus(), letter);
            EXPECT_TRUE(QTest::qWaitFor([&] { return presses(which, target) == 1; }));
            EXPECT_EQ(pressed.size(), 1U);
        }
}
