#include "ui/windows/rules_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "gfx/tiles.h"
#include "ui/controls/bevel.h"
#include "ui/controls/picture.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/window_input.h"

namespace {

const QColor kDarkBlue(0, 0, 160);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

}  // namespace

RulesWindow::RulesWindow(app::Game& game) {
    using namespace controls;
    setUpWindow(this, "rules", QStringLiteral("Rules of the game"), Frame::tool, StaysOnTop::no,
                {552, 366});
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kDarkBlue);
    colours.setColor(QPalette::WindowText, kYellow);
    setPalette(colours);
    setBackgroundRole(QPalette::Window);

    // Line by line from the top, left to right; Image4 covers the last
    // pixel column of Label7.
    named(etchedFrame(this), "Bevel1");
    named(label(this, {15, 21, 436, 13}, QStringLiteral( "You control the main hero of the game, who is represented by a happy face (")), "Label3");
    named(facePicture(this, {453, 19}), "Image6");
    named(label(this, {471, 21, 9, 13}, QStringLiteral(").")), "Label16");
    named(label(this, {15, 45, 213, 13}, QStringLiteral("Your primary objective is to reach the")), "Label1");
    named(picture(this, {239, 42, 64, 16}, gfx::gate(), true), "Image1");
    named(label(this, {311, 45, 79, 13}, QStringLiteral("of a labyrinth.")), "Label2");
    named(label(this, {15, 69, 232, 13}, QStringLiteral("You cannot exit if you don't have a key (")), "Label6");
    named(picture(this, {253, 67, 16, 16}, gfx::key(), true), "Image3");
    named(label(this, {276, 69, 152, 13}, QStringLiteral("). So you MUST pick it up.")), "Label4");
    named(label(this, {15, 93, 222, 13}, QStringLiteral("Don't touch the walls of the labyrinth ( ")), "Label7");
    named(stretchedPicture(this, {236, 91, 32, 16}, gfx::wall()), "Image4");
    named(label(this, {271, 93, 134, 13}, QStringLiteral(") since they are deadly.")), "Label5");
    named(label(this, {15, 117, 207, 13}, QStringLiteral("You can pick up and use the pistol (")), "Label15");
    named(picture(this, {227, 117, 16, 16}, gfx::pistol(), true), "Image2");
    named(label(this, {247, 117, 219, 13}, QStringLiteral(") to destroy walls if it is necessary, but")), "Label17");
    named(label(this, {15, 141, 190, 13}, QStringLiteral("it is loaded only with two bullets (")), "Label14");
    named(picture(this, {208, 141, 16, 16}, gfx::bullet(), true), "Image5");
    named(label(this, {227, 142, 295, 13}, QStringLiteral(") and fires only from down to up, so use it rationally.")), "Label18");
    named(label(this, {15, 165, 250, 13}, QStringLiteral("The key cannot be shot - it stops the bullet.")), "Label9");
    named(label(this, {15, 189, 258, 13}, QStringLiteral("If you are standing near the corner of a wall (")), "Label8");
    named(facePicture(this, {283, 187}), "Image7");
    named(stretchedPicture(this, {300, 203, 32, 16}, gfx::wall()), "Image8");
    named(label(this, {343, 189, 193, 13}, QStringLiteral("), the wall cannot kill you. Use it !")), "Label10");
    QLabel* onRed = named(label(this, {116, 237, 321, 13}, QStringLiteral("Press CURSOR KEYS to move and SPACEBAR to shoot.")), "Label12");
    QPalette redBackground = onRed->palette();
    redBackground.setColor(QPalette::Window, kRed);
    onRed->setPalette(redBackground);
    named(label(this, {335, 301, 211, 13}, QStringLiteral("Kestrel-48 graphics is reproduced.")), "Label11");
    playButton = pushButton(this, "Button1", {84, 328, 385, 25}, QStringLiteral("Play !"));
    for (QLabel* line : findChildren<QLabel*>()) {
        line->setFont(fonts::msSansSerif(11, true));
        keepBitmapLook(line);
    }
    // The button keeps its ordinary look on the dark blue.
    QPalette ordinary = playButton->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        ordinary.setColor(role, QApplication::palette().color(role));
    playButton->setPalette(ordinary);
    ui::connectToGame(this, game, app::Window::rules, {playButton});
}
