#include "ui/windows/about_box.h"

#include <QLabel>
#include <QPushButton>

#include "gfx/tiles.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/flows.h"

Taboutbox1* aboutbox1 = nullptr;

namespace {

// A static text paints with the role that goes with the window's button-face
// background, not the window-text role.
void setColour(QWidget* text, const QColor& colour) {
    QPalette palette = text->palette();
    palette.setColor(text->foregroundRole(), colour);
    text->setPalette(palette);
}

}  // namespace

Taboutbox1::Taboutbox1() {
    using namespace controls;
    setUpWindow(this, "aboutbox1", QStringLiteral("About"), Frame::tool, StaysOnTop::yes,
                {618, 360});
    Bevel2 = sunkenBox(this, {3, 8, 225, 257});
    Bevel1 = sunkenBox(this, {236, 8, 377, 257});
    Bevel3 = sunkenBox(this, {4, 282, 609, 73});
    Label1 = label(this, {248, 208, 120, 13}, QStringLiteral("I want you to play it now !"));
    Image2 = picture(this, {33, 310, 16, 16}, gfx::face(), false);
    ProgramIcon = picture(this, {569, 310, 16, 16}, gfx::face(), false);
    Image1 = picture(this, {41, 24, 150, 199}, &gfx::aboutPicture, false);
    StaticText1 = staticText(this, {343, 64, 162, 33}, QStringLiteral("are greeting you"));
    StaticText1->setFont(fonts::comicSans(21));
    setColour(StaticText1, QColor(0, 0, 255));
    StaticText2 = staticText(
        this, {248, 112, 322, 17},
        QStringLiteral("In a very far past there was a small computer, called Kestrel-48..."));
    StaticText3 = staticText(
        this, {248, 136, 336, 17},
        QStringLiteral("Now it is forgotten by almost everybody. But Tamberline remembers it !"));
    StaticText4 = staticText(
        this, {248, 160, 318, 17},
        QStringLiteral("At the first time this game was created for that little weak computer,"));
    StaticText5 = staticText(this, {248, 184, 219, 17},
                             QStringLiteral("but now it works under Windows on the IBM !"));
    Button1 = pushButton(this, "Button1", {288, 306, 59, 25}, QStringLiteral("Play !"),
                         [this] { Button1Click(Button1); });
    StaticText7 = staticText(this, {347, 27, 154, 27}, QStringLiteral("KESTREL - MAZES"));
    StaticText7->setFont(fonts::comicSans(16));
    setColour(StaticText7, QColor(0, 0, 128));
    StaticText8 = staticText(this, {396, 224, 186, 17}, QStringLiteral("Kestrel-Mazes team, 2026"));
    StaticText9 = staticText(this, {16, 232, 198, 21}, QStringLiteral("kestrel-mazes@example.org"));
    StaticText9->setFont(fonts::timesNewRoman(15));
    setColour(StaticText9, QColor(128, 0, 0));
    StaticText6 =
        staticText(this, {432, 240, 150, 17}, QStringLiteral("engine modified on 16.02.2004"));
}

void Taboutbox1::Button1Click(QObject*) {
    close();
}

// The close goes ahead: canClose is left as it came.
void Taboutbox1::FormCloseQuery(QObject*, bool&) {
    flows::enableMainWindow();
    flows::bringMainWindowForward();
}

void Taboutbox1::closeEvent(QCloseEvent* event) {
    controls::answerCloseQuery(event, [this](bool& canClose) { FormCloseQuery(this, canClose); });
}
