#include "ui/ex2.h"

#include "ui/Unit1.h"
#include "ui/app.h"
#include "ui/gaov.h"
#include "ui/winn1.h"

Texiter1* exiter1 = nullptr;

namespace {

// Mend: behind the question asked from the close box the game goes on and may
// be won or lost meanwhile. The main window then stays disabled until the
// victory or game-over window is answered; enabling it here would let the
// player move a hero who has left the field.
void enableMainWindow() {
    if (form2->isVisible() || gover->isVisible()) return;
    Form1->setEnabled(true);
}

}  // namespace

Texiter1::Texiter1() {
    secondary::layOutExitQuestion(this);
}

// The main window is enabled twice on this way; the second time changes nothing.
void Texiter1::BitBtn1Click(QObject*) {
    close();
    enableMainWindow();
}

void Texiter1::yesClick(QObject*) {
    app::endProgram();
}

void Texiter1::FormClose(QObject*, secondary::CloseAction&) {
    enableMainWindow();
}

void Texiter1::closeEvent(QCloseEvent* event) {
    secondary::answerClose(event,
                           [this](secondary::CloseAction& action) { FormClose(this, action); });
}
