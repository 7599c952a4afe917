#include "ui/exx.h"

#include "ui/app.h"

Texiter* exiter = nullptr;

Texiter::Texiter() {
    secondary::layOutExitQuestion(this, "exiter");
}

void Texiter::BitBtn1Click(QObject*) {
    close();
}

void Texiter::yesClick(QObject*) {
    app::endProgram();
}

// However the window closes, the way back is a new game.
void Texiter::FormClose(QObject*, secondary::CloseAction&) {
    secondary::newGame();
}

void Texiter::closeEvent(QCloseEvent* event) {
    secondary::answerClose(event,
                           [this](secondary::CloseAction& action) { FormClose(this, action); });
}
