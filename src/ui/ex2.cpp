#include "ui/ex2.h"

#include "ui/Unit1.h"
#include "ui/app.h"

Texiter1* exiter1 = nullptr;

Texiter1::Texiter1() {
    secondary::layOutExitQuestion(this, "exiter1");
}

// The main window is enabled twice on this way; the second time changes nothing.
void Texiter1::BitBtn1Click(QObject*) {
    close();
    secondary::enableMainWindow();
}

void Texiter1::yesClick(QObject*) {
    app::endProgram();
}

void Texiter1::FormClose(QObject*, secondary::CloseAction&) {
    secondary::enableMainWindow();
}

void Texiter1::closeEvent(QCloseEvent* event) {
    secondary::answerClose(event,
                           [this](secondary::CloseAction& action) { FormClose(this, action); });
}
