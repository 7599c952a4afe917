// The main window: its frame and layout, menu, status bar, the mouse's joke
// messages, and the routing of the game's keys between the windows.

#include "ui/windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

#include "game/state.h"
#include "ui/controls/kit.h"
#include "ui/controls/picture.h"
#include "ui/controls/statusbar.h"
#include "ui/windows/about_box.h"
#include "ui/windows/close_question.h"
#include "ui/windows/rules_window.h"
#include "windows_fixture.h"

// Qt's own route for a key event into the shortcut map, with its auto-repeat
// flag, as QTest uses it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace {

using MainWindow = SecondaryWindows;

QStringList captions(const QList<QAction*>& actions) {
    QStringList list;
    for (QAction* a : actions)
        list << (a->isSeparator() ? QStringLiteral("-") : a->text()) +
                    (a->shortcut().isEmpty() ? QString() : " " + a->shortcut().toString()) +
                    (a->isChecked() ? QStringLiteral(" [x]") : QString());
    return list;
}

// A key pressed the way the replay driver presses it: into the focus widget.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;
    QTest::keyClick(target, key, modifiers);
}

TEST_F(MainWindow, hasItsFixedFrameAndLayout) {
    EXPECT_EQ(Form1->windowTitle(), "Kestrel-Mazes");
    EXPECT_EQ(Form1->centralWidget()->size(), QSize(521, 377));
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
    const Qt::WindowFlags flags = Form1->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(Form1->windowIcon().isNull());
    EXPECT_EQ(Form1->playfield->geometry(), QRect(4, 4, 512, 352));
    EXPECT_EQ(Form1->hero->geometry(), QRect(484, 324, 16, 16));
    EXPECT_EQ(Form1->hero->toolTip(), "Is that your face ?");
    EXPECT_TRUE(Form1->playfield->toolTip().isEmpty());
    EXPECT_EQ(Form1->StatusBar1->geometry(), QRect(0, 360, 521, 17));
    EXPECT_FALSE(Form1->StatusBar1->isEnabled());
    EXPECT_EQ(Form1->Timer1.interval(), 1);
    EXPECT_TRUE(Form1->Timer1.enabled());
    EXPECT_EQ(Form1->Timer2.interval(), 30);
    EXPECT_FALSE(Form1->Timer2.enabled());
    EXPECT_EQ(Form1->Timer3.interval(), 1000);
    EXPECT_TRUE(Form1->Timer3.enabled());
}

TEST_F(MainWindow, showsGameOptionsAndHelpWithTheirItems) {
    EXPECT_EQ(captions(Form1->MainMenu1->actions()), QStringList({"&Game", "&Options", "&Help"}));
    EXPECT_EQ(captions(Form1->N1->actions()), QStringList({"&Another labyrinth F2", "-", "&Exit"}));
    EXPECT_EQ(captions(Form1->Options1->actions()),
              QStringList({"&Sounds [x]", "DOOM &Music [x]"}));
    EXPECT_EQ(captions(Form1->N2->actions()),
              QStringList({"&Rules of the game F1", "-", "&About"}));
    // The hidden commands answer to their keys from outside every menu.
    EXPECT_EQ(captions(Form1->actions()), QStringList({"mmUp Up", "mmDown Down", "mmLeft Left",
                                                       "mmRight Right", "mmFire Space"}));
}

TEST_F(MainWindow, switchesKeepTheirCheckMarksInStepWithTheFlags) {
    for (int i = 0; i < 3; ++i) {
        Form1->Sound1->trigger();
        Form1->Music1->trigger();
        EXPECT_EQ(Form1->Sound1->isChecked(), bool(game::state.soundOn));
        EXPECT_EQ(Form1->Music1->isChecked(), bool(game::state.musicOn));
    }
    // A main window made while the switches are off shows them off.
    ASSERT_FALSE(game::state.soundOn || game::state.musicOn);
    restart();
    EXPECT_FALSE(Form1->Sound1->isChecked());
    EXPECT_FALSE(Form1->Music1->isChecked());
    Form1->Sound1->trigger();
    Form1->Music1->trigger();
    EXPECT_TRUE(Form1->Sound1->isChecked() && game::state.soundOn);
    EXPECT_TRUE(Form1->Music1->isChecked() && game::state.musicOn);
}

// The rules name an effect; the player that sounds is the one holding its
// file, and no other. The death waits until its sound has played out.
TEST_F(MainWindow, eachEffectSoundsOnThePlayerOfItsFile) {
    const struct {
        game::Effect effect;
        const platform::audio::MediaPlayer& player;
        const char* file;
    } effects[] = {{game::Effect::exploder, Form1->exploder, "snd\\Criterr.wav"},
                   {game::Effect::collect, Form1->collect, "snd\\Gun.wav"},
                   {game::Effect::collect1, Form1->collect1, "snd\\Chimes.wav"},
                   {game::Effect::shot, Form1->shot, "snd\\Gunshot.wav"},
                   {game::Effect::oops, Form1->oops, "snd\\Emgun.wav"}};
    for (const auto& played : effects) {
        SCOPED_TRACE(played.file);
        Form1->startEffect(played.effect);
        EXPECT_EQ(played.player.fileName(), played.file);
        for (const auto& other : effects)
            EXPECT_EQ(other.player.isPlaying(), &other == &played) << other.file;
        Form1->waitWhileEffectPlays(played.effect);
        EXPECT_FALSE(played.player.isPlaying());
        EXPECT_EQ(played.player.position(), played.player.length());
    }
}

TEST_F(MainWindow, opensWithTheTextsOfANewGame) {
    const QStringList expected = {"Key: none", "Pistol: none", "Bullets: 0", "Additional trials: 3",
                                  "Kestrel-Mazes by Tamberline"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Form1->panelText(i), expected[i]) << i;
}

TEST_F(MainWindow, everyStatusTextFitsItsPanel) {
    const QFontMetrics metrics(Form1->StatusBar1->font());
    const std::pair<int, QStringList> texts[] = {
        {0, {"Key: none", "You have a key !"}},
        {1, {"Pistol: none", "Pistol: loaded.", "Pistol: empty."}},
        {2, {"Bullets: 0", "Bullets: 1", "Bullets: 2"}},
        {3, {"Additional trials: 3", "Additional trials: 0"}},
        {4,
         {"Kestrel-Mazes by Tamberline", "You can't exit without a key",
          "Now you can shoot the walls !", "Kestrel did NOT have an MS mouse"}}};
    for (const auto& [panel, list] : texts)
        for (const QString& text : list)
            EXPECT_LE(metrics.horizontalAdvance(text), Form1->StatusBar1->panelRect(panel).width())
                << text.toStdString();
}

TEST_F(MainWindow, clicksShowTheirMessagesAndLeaveThemOnTheMessagePanel) {
    QTest::mouseClick(Form1->playfield, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(Form1->panelText(4), "Kestrel didn't have an MS mouse");
    QTest::mouseClick(Form1->hero, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Form1->panelText(4), "Kestrel did NOT have an MS mouse");
    EXPECT_EQ(events, (std::vector<std::string>{
                          "message Hey, Kestrel-48 didn't have a Microsoft compatible mouse!",
                          "message Hey, Kestrel-48 didn NOT have a Microsoft compatible mouse!"}));
    EXPECT_EQ(game::state.heroRow, 20);
    EXPECT_EQ(game::state.heroCol, 30);
}

struct Route {
    const char* what;
    Qt::KeyboardModifiers modifiers;
    enum { mainFocused, exitQuestionFromCloseBox, aboutShown } situation;
    bool moves;
};

TEST_F(MainWindow, arrowsActOnlyAsPlainKeysAndOnlyWhileTheMainWindowIsEnabled) {
    const Route routes[] = {
        {"plain", {}, Route::mainFocused, true},
        {"shift", Qt::ShiftModifier, Route::mainFocused, false},
        {"ctrl", Qt::ControlModifier, Route::mainFocused, false},
        {"alt", Qt::AltModifier, Route::mainFocused, false},
        {"keypad, Num Lock off", Qt::KeypadModifier, Route::mainFocused, true},
        {"another window focused", {}, Route::exitQuestionFromCloseBox, true},
        {"main window disabled", {}, Route::aboutShown, false},
    };
    for (const Route& route : routes) {
        restart();
        if (route.situation == Route::exitQuestionFromCloseBox) {
            Form1->close();
            ASSERT_TRUE(becomesActive(exiter1)) << route.what;
        } else if (route.situation == Route::aboutShown) {
            Form1->About1->trigger();
            ASSERT_TRUE(becomesActive(aboutbox1)) << route.what;
        }
        press(Qt::Key_Left, route.modifiers);
        EXPECT_EQ(game::state.heroCol, route.moves ? 29 : 30) << route.what;
        EXPECT_EQ(Form1->hero->x(), route.moves ? 468 : 484) << route.what;
    }
}

TEST_F(MainWindow, functionKeysReachTheGameBehindTheCloseBoxQuestion) {
    Form1->close();
    ASSERT_TRUE(becomesActive(exiter1));
    EXPECT_TRUE(Form1->isEnabled());
    press(Qt::Key_F2);
    EXPECT_EQ(count("music open"), 1);  // the new game of F2
    press(Qt::Key_F1);
    EXPECT_TRUE(rules->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
}

// A key as the window system delivers it: to the window that has the
// keyboard, the main window even while one of its menus is dropped down.
void pressInMainWindow(Qt::Key key) {
    QTest::keyClick(Form1->windowHandle(), key);
}

TEST_F(MainWindow, anOpenMenuOwnsTheKeyboardUntilItIsClosed) {
    QMenuBar* bar = Form1->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(Form1->N1->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == Form1->N1; }));

    for (Qt::Key key : {Qt::Key_Space, Qt::Key_F1, Qt::Key_F2}) pressInMainWindow(key);
    EXPECT_EQ(QApplication::activePopupWidget(), Form1->N1);
    QAction* highlighted = Form1->N1->activeAction();
    pressInMainWindow(Qt::Key_Down);
    EXPECT_NE(Form1->N1->activeAction(), highlighted);
    pressInMainWindow(Qt::Key_Right);
    EXPECT_EQ(QApplication::activePopupWidget(), Form1->Options1);
    pressInMainWindow(Qt::Key_Left);
    EXPECT_EQ(QApplication::activePopupWidget(), Form1->N1);
    pressInMainWindow(Qt::Key_Up);

    // Escape closes the menu and leaves its title marked, as the platform
    // does; the arrows still work the menu bar until a second Escape.
    pressInMainWindow(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    pressInMainWindow(Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), Form1->Options1->menuAction());
    pressInMainWindow(Qt::Key_Escape);

    EXPECT_EQ(game::state.heroCol, 30);
    EXPECT_EQ(game::state.heroRow, 20);
    EXPECT_EQ(count("music open"), 0);  // no new game of F2
    EXPECT_FALSE(rules->isVisible());
    EXPECT_TRUE(Form1->isEnabled());

    pressInMainWindow(Qt::Key_Left);
    EXPECT_EQ(game::state.heroCol, 29);
}

TEST_F(MainWindow, aHeldKeyMovesOncePerAutoRepeat) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;
    QTest::keyPress(target, Qt::Key_Up);
    for (int repeat = 0; repeat < 3; ++repeat)
        qt_sendShortcutOverrideEvent(target, 0, Qt::Key_Up, Qt::NoModifier, QString(), true, 1);
    QTest::keyRelease(target, Qt::Key_Up);
    EXPECT_EQ(game::state.heroRow, 16);
    EXPECT_EQ(Form1->hero->y(), 4 + 16 * 16);
}

TEST_F(MainWindow, playfieldStaysCrispAtTwiceTheDevicePixels) {
    // The labyrinth of the first game is on the picture; render it at a
    // device pixel ratio of 2 and compare with a whole-pixel enlargement.
    QImage rendered(1024, 704, QImage::Format_RGB32);
    rendered.setDevicePixelRatio(2);
    rendered.fill(Qt::white);
    {
        QPainter painter(&rendered);
        Form1->playfield->render(&painter);
    }
    const QImage expected = Form1->playfield->image()
                                .convertToFormat(QImage::Format_RGB32)
                                .scaled(1024, 704, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    rendered.setDevicePixelRatio(1);
    EXPECT_EQ(rendered, expected);
}

}  // namespace
