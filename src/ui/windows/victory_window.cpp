#include "ui/windows/victory_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "game/state.h"
#include "gfx/tiles.h"
#include "sound/sound.h"
#include "ui/app.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/flows.h"

Tform2* form2 = nullptr;

Tform2::Tform2() {
    using namespace controls;
    setUpWindow(this, "form2", app::kTitle, Frame::dialog, StaysOnTop::no, {454, 207});
    Image1 = picture(this, {16, 8, 428, 189}, &gfx::victoryPicture, true);
    Bevel1 = etchedFrame(this);
    Label1 = label(this, {96, 48, 264, 16}, QStringLiteral("You have solved the maze puzzle !"));
    Label2 = label(this, {112, 80, 232, 16}, QStringLiteral("How about another labyrinth ?"));
    for (QLabel* line : {Label1, Label2}) {
        line->setFont(fonts::fixedsys(13));
        keepBitmapLook(line);
    }
    Button1 = pushButton(this, "Button1", {60, 112, 161, 33}, QStringLiteral("OK, I'll play"),
                         [this] { Button1Click(Button1); });
    Button2 = pushButton(this, "Button2", {236, 112, 161, 33},
                         QStringLiteral("No, thanks, I'll exit the program"),
                         [this] { Button2Click(Button2); });
    sound::openAtStartUp(Musplayer, sound::kVictoryFile, loadError_);
}

void Tform2::Button1Click(QObject*) {
    hide();
    flows::newGame();
}

void Tform2::Button2Click(QObject*) {
    flows::askExitAfterGame();
    hide();
}

void Tform2::FormShow(QObject*) {
    sound::victoryShown(Musplayer, game::state.musicOn);
}

void Tform2::FormHide(QObject*) {
    sound::victoryHidden(Musplayer);
}

// The window has no close box; a close the window system still sends (Alt+F4)
// is refused, or the main window would stay disabled with no way back.
void Tform2::closeEvent(QCloseEvent* event) {
    event->ignore();
}

// Minimising and restoring are no showing or hiding of the window.
void Tform2::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow(this);
}

void Tform2::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) FormHide(this);
}
