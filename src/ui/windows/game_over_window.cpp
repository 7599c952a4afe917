#include "ui/windows/game_over_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/flows.h"

Tgover* gover = nullptr;

Tgover::Tgover() {
    using namespace controls;
    setUpWindow(this, "gover", QStringLiteral("You lose!"), Frame::dialog, StaysOnTop::no,
                {347, 139});
    Bevel1 = etchedFrame(this);
    Label1 = label(this, {24, 17, 300, 55}, QStringLiteral("GAME OVER"));
    Label1->setFont(fonts::timesNewRoman(48, true));
    Button1 = pushButton(this, "Button1", {88, 97, 75, 25}, QStringLiteral("Exit program"),
                         [this] { Button1Click(Button1); });
    Button2 = pushButton(this, "Button2", {184, 97, 75, 25}, QStringLiteral("Play again"),
                         [this] { Button2Click(Button2); });
}

void Tgover::Button1Click(QObject*) {
    hide();
    flows::askExitAfterGame();
}

void Tgover::Button2Click(QObject*) {
    hide();
    flows::newGame();
}

// The window has no close box; a close the window system still sends (Alt+F4)
// is refused, or the main window would stay disabled with no way back.
void Tgover::closeEvent(QCloseEvent* event) {
    event->ignore();
}
