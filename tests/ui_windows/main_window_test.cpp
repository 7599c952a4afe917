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
#include "sound/effects.h"
#include "ui/controls/picture.h"
#include "ui/controls/statusbar.h"
#include "ui/session.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/info_window.h"
#include "windows_fixture.h"

// Qt's entry for a key event from the window system, with its auto-repeat
// flag: the key meets the shortcuts, then the focus widget.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace {

// The main window's cases, on the same fixture.
using MainWindow = SecondaryWindows;

platform::os::Timer& timer(app::Timer which) {
    return uiwindows::session().windows().timer(which);
}

// A menu of the main window's bar by its objectName (N1, Options1, N2).
QMenu* menu(const char* name) {
    return uiwindows::mainWindow()->findChild<QMenu*>(QLatin1String(name));
}

// Each item's caption, the key it shows after a tab, and its check mark. No
// action has a shortcut of its own: the keys are the game's.
QStringList captions(const QList<QAction*>& actions) {
    QStringList list;
    for (QAction* a : actions) {
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        list << (a->isSeparator() ? QStringLiteral("-") : a->text().replace('\t', ' ')) +
                    (a->isChecked() ? QStringLiteral(" [x]") : QString());
    }
    return list;
}

// A key pressed the way the replay driver presses it: into the focus widget.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : uiwindows::mainWindow(), key, modifiers);
}

TEST_F(MainWindow, hasItsFixedFrameAndLayout) {
    EXPECT_EQ(main->windowTitle(), "Kestrel-Mazes");
    EXPECT_EQ(main->centralWidget()->size(), QSize(521, 377));
    EXPECT_EQ(main->minimumSize(), main->maximumSize());
    const Qt::WindowFlags flags = main->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(main->windowIcon().isNull());
    EXPECT_EQ(main->playfield->geometry(), QRect(4, 4, 512, 352));
    EXPECT_EQ(main->hero->geometry(), QRect(484, 324, 16, 16));
    EXPECT_EQ(main->hero->toolTip(), "Is that your face ?");
    EXPECT_TRUE(main->playfield->toolTip().isEmpty());
    EXPECT_EQ(main->statusBar->geometry(), QRect(0, 360, 521, 17));
    EXPECT_FALSE(main->statusBar->isEnabled());
    EXPECT_EQ(timer(app::Timer::rules).interval(), 1);
    EXPECT_TRUE(timer(app::Timer::rules).enabled());
    EXPECT_EQ(timer(app::Timer::bullet).interval(), 30);
    EXPECT_FALSE(timer(app::Timer::bullet).enabled());
    EXPECT_EQ(timer(app::Timer::music).interval(), 1000);
    EXPECT_TRUE(timer(app::Timer::music).enabled());
}

TEST_F(MainWindow, showsGameOptionsAndHelpWithTheirItems) {
    EXPECT_EQ(main->menuBar()->objectName(), "MainMenu1");
    EXPECT_EQ(captions(main->menuBar()->actions()), QStringList({"&Game", "&Options", "&Help"}));
    EXPECT_EQ(captions(menu("N1")->actions()),
              QStringList({"&Another labyrinth F2", "-", "&Exit"}));
    EXPECT_EQ(captions(menu("Options1")->actions()),
              QStringList({"&Sounds [x]", "DOOM &Music [x]"}));
    EXPECT_EQ(captions(menu("N2")->actions()),
              QStringList({"&Rules of the game F1", "-", "&About"}));
    // The hidden commands, in no menu (the game gives them their keys).
    EXPECT_EQ(captions(main->actions()),
              QStringList({"mmUp", "mmDown", "mmLeft", "mmRight", "mmFire"}));
}

TEST_F(MainWindow, switchesKeepTheirCheckMarksInStepWithTheFlags) {
    for (int i = 0; i < 3; ++i) {
        main->command(app::Command::sounds)->trigger();
        main->command(app::Command::music)->trigger();
        EXPECT_EQ(main->command(app::Command::sounds)->isChecked(), bool(game::state.soundOn));
        EXPECT_EQ(main->command(app::Command::music)->isChecked(), bool(game::state.musicOn));
    }
    // A main window made while the switches are off shows them off.
    ASSERT_FALSE(game::state.soundOn || game::state.musicOn);
    restart();
    EXPECT_FALSE(main->command(app::Command::sounds)->isChecked());
    EXPECT_FALSE(main->command(app::Command::music)->isChecked());
    main->command(app::Command::sounds)->trigger();
    main->command(app::Command::music)->trigger();
    EXPECT_TRUE(main->command(app::Command::sounds)->isChecked() && game::state.soundOn);
    EXPECT_TRUE(main->command(app::Command::music)->isChecked() && game::state.musicOn);
}

// The rules name an effect; the player that sounds is the one holding its
// file, and no other. The death waits until its sound has played out.
TEST_F(MainWindow, eachEffectSoundsOnThePlayerOfItsFile) {
    const struct {
        game::Effect effect;
        const char* file;
    } effects[] = {{game::Effect::exploder, "snd\\Criterr.wav"},
                   {game::Effect::collect, "snd\\Gun.wav"},
                   {game::Effect::collect1, "snd\\Chimes.wav"},
                   {game::Effect::shot, "snd\\Gunshot.wav"},
                   {game::Effect::oops, "snd\\Emgun.wav"}};
    sound::MediaPlayers& players = uiwindows::session().players();
    for (const auto& played : effects) {
        SCOPED_TRACE(played.file);
        game().startEffect(played.effect);
        std::vector<const platform::audio::MediaPlayer*> playing;
        for (std::size_t i = 0; i < sound::kEffectFiles.size(); ++i)
            if (players.media(i).isPlaying()) playing.push_back(&players.media(i));
        ASSERT_EQ(playing.size(), 1U);
        const platform::audio::MediaPlayer& player = *playing.front();
        EXPECT_EQ(player.fileName(), played.file);
        game().waitWhileEffectPlays(played.effect);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.position(), player.length());
    }
}

TEST_F(MainWindow, opensWithTheTextsOfANewGame) {
    const QStringList expected = {"Key: none", "Pistol: none", "Bullets: 0", "Additional trials: 3",
                                  "Kestrel-Mazes by Tamberline"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(main->panelText(i), expected[i]) << i;
}

TEST_F(MainWindow, everyStatusTextFitsItsPanel) {
    const QFontMetrics metrics(main->statusBar->font());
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
            EXPECT_LE(metrics.horizontalAdvance(text), main->statusBar->panelRect(panel).width())
                << text.toStdString();
}

TEST_F(MainWindow, clicksShowTheirMessagesAndLeaveThemOnTheMessagePanel) {
    QTest::mouseClick(main->playfield, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(main->panelText(4), "Kestrel didn't have an MS mouse");
    QTest::mouseClick(main->hero, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(main->panelText(4), "Kestrel did NOT have an MS mouse");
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
            main->close();
            ASSERT_TRUE(becomesActive(closeQuestion)) << route.what;
        } else if (route.situation == Route::aboutShown) {
            main->command(app::Command::about)->trigger();
            ASSERT_TRUE(becomesActive(about)) << route.what;
        }
        press(Qt::Key_Left, route.modifiers);
        EXPECT_EQ(game::state.heroCol, route.moves ? 29 : 30) << route.what;
        EXPECT_EQ(main->hero->x(), route.moves ? 468 : 484) << route.what;
    }
}

TEST_F(MainWindow, functionKeysReachTheGameBehindTheCloseBoxQuestion) {
    main->close();
    ASSERT_TRUE(becomesActive(closeQuestion));
    EXPECT_TRUE(main->isEnabled());
    press(Qt::Key_F2);
    EXPECT_EQ(count("music open"), 1);  // the new game of F2
    press(Qt::Key_F1);
    EXPECT_TRUE(rules->isVisible());
    EXPECT_FALSE(main->isEnabled());
}

// A key as the window system delivers it: to the window that has the
// keyboard, the main window even while one of its menus is dropped down.
void pressInMainWindow(Qt::Key key) {
    QTest::keyClick(uiwindows::mainWindow()->windowHandle(), key);
}

TEST_F(MainWindow, anOpenMenuOwnsTheKeyboardUntilItIsClosed) {
    QMenuBar* bar = main->menuBar();
    QMenu* const gameMenu = menu("N1");
    QMenu* const optionsMenu = menu("Options1");
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(gameMenu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == gameMenu; }));

    for (Qt::Key key : {Qt::Key_Space, Qt::Key_F1, Qt::Key_F2}) pressInMainWindow(key);
    EXPECT_EQ(QApplication::activePopupWidget(), gameMenu);
    QAction* highlighted = gameMenu->activeAction();
    pressInMainWindow(Qt::Key_Down);
    EXPECT_NE(gameMenu->activeAction(), highlighted);
    pressInMainWindow(Qt::Key_Right);
    EXPECT_EQ(QApplication::activePopupWidget(), optionsMenu);
    pressInMainWindow(Qt::Key_Left);
    EXPECT_EQ(QApplication::activePopupWidget(), gameMenu);
    pressInMainWindow(Qt::Key_Up);

    // Escape closes the menu and leaves its title marked, as the platform
    // does; the arrows still work the menu bar until a second Escape.
    pressInMainWindow(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    pressInMainWindow(Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), optionsMenu->menuAction());
    pressInMainWindow(Qt::Key_Escape);

    EXPECT_EQ(game::state.heroCol, 30);
    EXPECT_EQ(game::state.heroRow, 20);
    EXPECT_EQ(count("music open"), 0);  // no new game of F2
    EXPECT_FALSE(rules->isVisible());
    EXPECT_TRUE(main->isEnabled());

    pressInMainWindow(Qt::Key_Left);
    EXPECT_EQ(game::state.heroCol, 29);
}

TEST_F(MainWindow, aHeldKeyMovesOncePerAutoRepeat) {
    QWindow* window = main->windowHandle();
    for (bool repeat : {false, true, true, true})
        qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Up, {}, {}, repeat, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Up, {}, {}, false, 1);
    EXPECT_EQ(game::state.heroRow, 16);
    EXPECT_EQ(main->hero->y(), 4 + 16 * 16);
}

TEST_F(MainWindow, playfieldStaysCrispAtTwiceTheDevicePixels) {
    // The labyrinth of the first game is on the picture; render it at a
    // device pixel ratio of 2 and compare with a whole-pixel enlargement.
    QImage rendered(1024, 704, QImage::Format_RGB32);
    rendered.setDevicePixelRatio(2);
    rendered.fill(Qt::white);
    {
        QPainter painter(&rendered);
        main->playfield->render(&painter);
    }
    const QImage expected = main->playfield->image()
                                .convertToFormat(QImage::Format_RGB32)
                                .scaled(1024, 704, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    rendered.setDevicePixelRatio(1);
    EXPECT_EQ(rendered, expected);
}

}  // namespace
