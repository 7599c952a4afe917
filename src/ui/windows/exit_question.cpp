#include "ui/windows/exit_question.h"

#include "ui/app.h"
#include "ui/flows.h"

Texiter* exiter = nullptr;

Texiter::Texiter() {
    controls::layOutExitQuestion(this, "exiter");
}

void Texiter::BitBtn1Click(QObject*) {
    close();
}

void Texiter::yesClick(QObject*) {
    app::endProgram();
}

// However the window closes, the way back is a new game.
void Texiter::FormClose(QObject*, controls::CloseAction&) {
    flows::newGame();
}

void Texiter::closeEvent(QCloseEvent* event) {
    controls::answerClose(event,
                          [this](controls::CloseAction& action) { FormClose(this, action); });
}
