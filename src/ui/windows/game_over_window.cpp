#include "ui/windows/game_over_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/controls/bevel.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/window_input.h"

GameOverWindow::GameOverWindow(app::Game& game) {
    using namespace controls;
    // No close box: a close the window system still sends is refused.
    setUpWindow(this, "gover", QStringLiteral("You lose!"), Frame::dialog, StaysOnTop::no,
                {347, 139});
    frame = etchedFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    title = label(this, {24, 17, 300, 55}, QStringLiteral("GAME OVER"));
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(fonts::timesNewRoman(48, true));
    exitButton = pushButton(this, "Button1", {88, 97, 75, 25}, QStringLiteral("Exit program"));
    playAgainButton = pushButton(this, "Button2", {184, 97, 75, 25}, QStringLiteral("Play again"));
    ui::connectToGame(this, game, app::Window::gameOver, {exitButton, playAgainButton});
}
