#include "ui/windows/about_box.h"

#include <QLabel>
#include <QPushButton>

#include "gfx/tiles.h"
#include "ui/controls/bevel.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/controls/picture.h"
#include "ui/window_input.h"

namespace {

template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A static text paints with the role that goes with the window's button-face
// background, not the window-text role.
void setColour(QWidget* text, const QColor& colour) {
    QPalette palette = text->palette();
    palette.setColor(text->foregroundRole(), colour);
    text->setPalette(palette);
}

}  // namespace

AboutBox::AboutBox(app::Game& game) {
    using namespace controls;
    setUpWindow(this, "aboutbox1", QStringLiteral("About"), Frame::tool, StaysOnTop::yes,
                {618, 360});
    named(sunkenBox(this, {3, 8, 225, 257}), "Bevel2");
    named(sunkenBox(this, {236, 8, 377, 257}), "Bevel1");
    named(sunkenBox(this, {4, 282, 609, 73}), "Bevel3");
    named(label(this, {248, 208, 120, 13}, QStringLiteral("I want you to play it now !")),
          "Label1");
    named(picture(this, {33, 310, 16, 16}, gfx::face(), false), "Image2");
    named(picture(this, {569, 310, 16, 16}, gfx::face(), false), "ProgramIcon");
    named(picture(this, {41, 24, 150, 199}, &gfx::aboutPicture, false), "Image1");
    QLabel* greeting =
        named(staticText(this, {343, 64, 162, 33}, QStringLiteral("are greeting you")),
              "StaticText1");
    greeting->setFont(fonts::comicSans(21));
    setColour(greeting, QColor(0, 0, 255));
    named(staticText(this, {248, 112, 322, 17},
                     QStringLiteral(
                         "In a very far past there was a small computer, called Kestrel-48...")),
          "StaticText2");
    named(staticText(this, {248, 136, 336, 17},
                     QStringLiteral(
                         "Now it is forgotten by almost everybody. But Tamberline remembers it !")),
          "StaticText3");
    named(staticText(this, {248, 160, 318, 17},
                     QStringLiteral(
                         "At the first time this game was created for that little weak computer,")),
          "StaticText4");
    named(staticText(this, {248, 184, 219, 17},
                     QStringLiteral("but now it works under Windows on the IBM !")),
          "StaticText5");
    playButton = pushButton(this, "Button1", {288, 306, 59, 25}, QStringLiteral("Play !"));
    QLabel* title =
        named(staticText(this, {347, 27, 154, 27}, QStringLiteral("KESTREL - MAZES")), "StaticText7");
    title->setFont(fonts::comicSans(16));
    setColour(title, QColor(0, 0, 128));
    named(staticText(this, {396, 224, 186, 17}, QStringLiteral("Kestrel-Mazes team, 2026")),
          "StaticText8");
    QLabel* mail =
        named(staticText(this, {16, 232, 198, 21}, QStringLiteral("kestrel-mazes@example.org")),
              "StaticText9");
    mail->setFont(fonts::timesNewRoman(15));
    setColour(mail, QColor(128, 0, 0));
    named(staticText(this, {432, 240, 150, 17}, QStringLiteral("engine modified on 16.02.2004")),
          "StaticText6");
    ui::connectToGame(this, game, app::Window::about, {playButton});
}
