#include "ui/windows/rules_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "gfx/tiles.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/flows.h"

Trules* rules = nullptr;

namespace {

const QColor kDarkBlue(0, 0, 160);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

}  // namespace

Trules::Trules() {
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
    Bevel1 = etchedFrame(this);
    Label3 =
        label(this, {15, 21, 436, 13},
              QStringLiteral(
                  "You control the main hero of the game, who is represented by a happy face ("));
    Image6 = facePicture(this, {453, 19});
    Label16 = label(this, {471, 21, 9, 13}, QStringLiteral(")."));
    Label1 =
        label(this, {15, 45, 213, 13}, QStringLiteral("Your primary objective is to reach the"));
    Image1 = picture(this, {239, 42, 64, 16}, gfx::gate(), true);
    Label2 = label(this, {311, 45, 79, 13}, QStringLiteral("of a labyrinth."));
    Label6 =
        label(this, {15, 69, 232, 13}, QStringLiteral("You cannot exit if you don't have a key ("));
    Image3 = picture(this, {253, 67, 16, 16}, gfx::key(), true);
    Label4 = label(this, {276, 69, 152, 13}, QStringLiteral("). So you MUST pick it up."));
    Label7 =
        label(this, {15, 93, 222, 13}, QStringLiteral("Don't touch the walls of the labyrinth ( "));
    Image4 = stretchedPicture(this, {236, 91, 32, 16}, gfx::wall());
    Label5 = label(this, {271, 93, 134, 13}, QStringLiteral(") since they are deadly."));
    Label15 =
        label(this, {15, 117, 207, 13}, QStringLiteral("You can pick up and use the pistol ("));
    Image2 = picture(this, {227, 117, 16, 16}, gfx::pistol(), true);
    Label17 = label(this, {247, 117, 219, 13},
                    QStringLiteral(") to destroy walls if it is necessary, but"));
    Label14 =
        label(this, {15, 141, 190, 13}, QStringLiteral("it is loaded only with two bullets ("));
    Image5 = picture(this, {208, 141, 16, 16}, gfx::bullet(), true);
    Label18 = label(this, {227, 142, 295, 13},
                    QStringLiteral(") and fires only from down to up, so use it rationally."));
    Label9 = label(this, {15, 165, 250, 13},
                   QStringLiteral("The key cannot be shot - it stops the bullet."));
    Label8 = label(this, {15, 189, 258, 13},
                   QStringLiteral("If you are standing near the corner of a wall ("));
    Image7 = facePicture(this, {283, 187});
    Image8 = stretchedPicture(this, {300, 203, 32, 16}, gfx::wall());
    Label10 =
        label(this, {343, 189, 193, 13}, QStringLiteral("), the wall cannot kill you. Use it !"));
    Label12 = label(this, {116, 237, 321, 13},
                    QStringLiteral("Press CURSOR KEYS to move and SPACEBAR to shoot."));
    QPalette onRed = Label12->palette();
    onRed.setColor(QPalette::Window, kRed);
    Label12->setPalette(onRed);
    Label11 =
        label(this, {335, 301, 211, 13}, QStringLiteral("Kestrel-48 graphics is reproduced."));
    Button1 = pushButton(this, "Button1", {84, 328, 385, 25}, QStringLiteral("Play !"),
                         [this] { Button1Click(Button1); });
    for (QLabel* line : findChildren<QLabel*>()) {
        line->setFont(fonts::msSansSerif(11, true));
        keepBitmapLook(line);
    }
    // The button keeps its ordinary look on the dark blue.
    QPalette ordinary = Button1->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        ordinary.setColor(role, QApplication::palette().color(role));
    Button1->setPalette(ordinary);
}

void Trules::Button1Click(QObject*) {
    close();
}

// Unlike the about window, the main window is not brought to the front.
void Trules::FormCloseQuery(QObject*, bool&) {
    flows::enableMainWindow();
}

void Trules::closeEvent(QCloseEvent* event) {
    controls::answerCloseQuery(event, [this](bool& canClose) { FormCloseQuery(this, canClose); });
}
