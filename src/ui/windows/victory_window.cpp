#include "ui/windows/victory_window.h"

#include <QLabel>
#include <QPushButton>

#include "gfx/tiles.h"
#include "ui/app.h"
#include "ui/controls/bevel.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/controls/picture.h"
#include "ui/window_input.h"

VictoryWindow::VictoryWindow(app::Game& game) {
    using namespace controls;
    // No close box: a close the window system still sends is refused.
    setUpWindow(this, "form2", ui::kTitle, Frame::dialog, StaysOnTop::no, {454, 207});
    picture = controls::picture(this, {16, 8, 428, 189}, &gfx::victoryPicture, true);
    picture->setObjectName(QStringLiteral("Image1"));
    frame = etchedFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    solvedLine = label(this, {96, 48, 264, 16}, QStringLiteral("You have solved the maze puzzle !"));
    solvedLine->setObjectName(QStringLiteral("Label1"));
    questionLine = label(this, {112, 80, 232, 16}, QStringLiteral("How about another labyrinth ?"));
    questionLine->setObjectName(QStringLiteral("Label2"));
    for (QLabel* line : {solvedLine, questionLine}) {
        line->setFont(fonts::fixedsys(13));
        keepBitmapLook(line);
    }
    playButton = pushButton(this, "Button1", {60, 112, 161, 33}, QStringLiteral("OK, I'll play"));
    exitButton = pushButton(this, "Button2", {236, 112, 161, 33},
                            QStringLiteral("No, thanks, I'll exit the program"));
    ui::connectToGame(this, game, app::Window::victory, {playButton, exitButton});
}
