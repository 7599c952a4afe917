// Focus, Tab, Enter, Escape and the access letters in the six windows.

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/app.h"
#include "ui/windows/about_box.h"
#include "ui/windows/close_question.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rules_window.h"
#include "ui/windows/victory_window.h"
#include "windows_fixture.h"

namespace {

// The buttons of each window in tab order; the about and rules windows have one.
struct Buttons {
    const char* name;
    QWidget* window;
    QPushButton* first;
    QPushButton* second;
};

std::vector<Buttons> everyWindowsButtons() {
    return {
        {"form2", form2, form2->Button1, form2->Button2},
        {"gover", gover, gover->Button1, gover->Button2},
        {"exiter", exiter, exiter->BitBtn1, exiter->yes},
        {"exiter1", exiter1, exiter1->BitBtn1, exiter1->yes},
        {"aboutbox1", aboutbox1, aboutbox1->Button1, aboutbox1->Button1},
        {"rules", rules, rules->Button1, rules->Button1},
    };
}

QWidget* focus() {
    return QApplication::focusWidget();
}

}  // namespace

TEST_F(SecondaryWindows, focusStartsOnTheFirstButtonThenStaysWithTheLastFocused) {
    Form1->setEnabled(false);
    for (const Buttons& w : everyWindowsButtons()) {
        SCOPED_TRACE(w.name);
        open(w.window);
        EXPECT_EQ(focus(), w.first);
        QTest::keyClick(focus(), Qt::Key_Tab);
        EXPECT_EQ(focus(), w.second);
        w.window->hide();

        open(w.window);
        EXPECT_EQ(focus(), w.second);
        QTest::keyClick(focus(), Qt::Key_Tab);
        EXPECT_EQ(focus(), w.first);  // the tab order wraps round
        w.window->hide();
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
                SCOPED_TRACE(std::string(w.name) + ' ' + target->text().toStdString());
                Form1->setEnabled(false);
                open(w.window);
                target->setFocus();
                QSignalSpy first(w.first, &QPushButton::clicked);
                QSignalSpy second(w.second, &QPushButton::clicked);
                QTest::keyClick(focus(), enter);
                EXPECT_EQ(first.count() + second.count(), w.first == w.second ? 2 : 1);
                EXPECT_EQ((onSecond ? second : first).count(), 1);
            }
}

TEST_F(SecondaryWindows, escapeAnswersNoInBothExitQuestionsWhereverTheFocusIs) {
    struct Question {
        QWidget* window;
        QPushButton* no;
        QPushButton* yes;
        int newGames;
    };
    for (const Question& q : {Question{exiter, exiter->BitBtn1, exiter->yes, 1},
                              Question{exiter1, exiter1->BitBtn1, exiter1->yes, 0}})
        for (QPushButton* focused : {q.no, q.yes}) {
            SCOPED_TRACE(std::string(q.window->metaObject()->className()) + ' ' +
                         focused->text().toStdString());
            Form1->setEnabled(false);
            open(q.window);
            focused->setFocus();
            events.clear();
            QSignalSpy yes(q.yes, &QPushButton::clicked);
            QTest::keyClick(focus(), Qt::Key_Escape);
            EXPECT_FALSE(q.window->isVisible());
            EXPECT_TRUE(Form1->isEnabled());
            EXPECT_EQ(count("music open"), q.newGames);
            EXPECT_EQ(yes.count(), 0);
        }
}

TEST_F(SecondaryWindows, escapeLeavesTheOtherWindowsUp) {
    Form1->setEnabled(false);
    for (QWidget* window : {static_cast<QWidget*>(form2), static_cast<QWidget*>(gover),
                            static_cast<QWidget*>(aboutbox1), static_cast<QWidget*>(rules)}) {
        SCOPED_TRACE(window->metaObject()->className());
        open(window);
        QTest::keyClick(focus(), Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(Form1->isEnabled());
        window->hide();
    }
}

// An access letter presses its button as a click shown on screen, a moment later.
TEST_F(SecondaryWindows, altLettersPressNoAndYes) {
    Form1->setEnabled(false);
    open(exiter1);
    QTest::keyClick(focus(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return !exiter1->isVisible(); }));
    EXPECT_TRUE(Form1->isEnabled());

    open(exiter1);
    QSignalSpy yes(exiter1->yes, &QPushButton::clicked);
    QTest::keyClick(focus(), Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&yes] { return yes.count() == 1; }));
    EXPECT_TRUE(ui::ended());
}

TEST_F(SecondaryWindows, yesIsTheDefaultButtonOfBothExitQuestions) {
    for (int i = 0; i < 2; ++i) {
        restart();  // Enter on "Yes" ends the program
        QWidget* window = i == 0 ? static_cast<QWidget*>(exiter) : exiter1;
        QPushButton* no = i == 0 ? exiter->BitBtn1 : exiter1->BitBtn1;
        QPushButton* yes = i == 0 ? exiter->yes : exiter1->yes;
        SCOPED_TRACE(window->metaObject()->className());
        Form1->setEnabled(false);
        open(window);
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
        QSignalSpy pressed(yes, &QPushButton::clicked);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(pressed.count(), 1);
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
        SCOPED_TRACE(w.name);
        Form1->setEnabled(false);
        open(w.window);
        ASSERT_EQ(focus(), w.first);
        for (const Step& step : steps) {
            QTest::keyClick(focus(), step.key);
            EXPECT_EQ(focus(), step.onYes ? w.second : w.first) << step.key;
        }
        w.window->hide();
    }
}

TEST_F(SecondaryWindows, behindTheCloseBoxQuestionTheGameTakesTheArrowsFirst) {
    Form1->close();
    ASSERT_TRUE(becomesActive(exiter1));
    ASSERT_EQ(focus(), exiter1->BitBtn1);
    QTest::keyClick(focus(), Qt::Key_Up);
    QTest::keyClick(focus(), Qt::Key_Left);
    EXPECT_EQ(Form1->heroTop(), 308);
    EXPECT_EQ(Form1->heroLeft(), 468);
    EXPECT_EQ(focus(), exiter1->BitBtn1);
}

TEST_F(SecondaryWindows, accessLettersAlonePressTheirButtonsWhileAButtonHasTheFocus) {
    for (bool afterAFinishedGame : {true, false})
        for (Qt::Key letter : {Qt::Key_N, Qt::Key_Y}) {
            restart();  // "Yes" ends the program
            QWidget* window = afterAFinishedGame ? static_cast<QWidget*>(exiter) : exiter1;
            const auto& controls = afterAFinishedGame
                                       ? static_cast<const controls::ExitQuestionControls&>(*exiter)
                                       : *exiter1;
            QPushButton* target = letter == Qt::Key_Y ? controls.yes : controls.BitBtn1;
            SCOPED_TRACE(std::string(window->metaObject()->className()) + ' ' +
                         target->text().toStdString());
            QSignalSpy yes(controls.yes, &QPushButton::clicked);
            QSignalSpy no(controls.BitBtn1, &QPushButton::clicked);
            Form1->setEnabled(false);
            open(window);

            QWidget* focused = focus();
            focused->clearFocus();
            QTest::keyClick(window, letter);
            QTest::qWait(200);
            EXPECT_EQ(yes.count() + no.count(), 0) << "pressed with no button focused";

            focused->setFocus();
            QTest::keyClick(focus(), letter);
            QSignalSpy& pressed = target == controls.yes ? yes : no;
            EXPECT_TRUE(QTest::qWaitFor([&pressed] { return pressed.count() == 1; }));
            EXPECT_EQ(yes.count() + no.count(), 1);
        }
}
