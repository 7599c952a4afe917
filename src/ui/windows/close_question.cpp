#include "ui/windows/close_question.h"

#include "ui/app.h"
#include "ui/flows.h"

Texiter1* exiter1 = nullptr;

Texiter1::Texiter1() {
    controls::layOutExitQuestion(this, "exiter1");
}

// The main window is enabled twice on this way; the second time changes nothing.
void Texiter1::BitBtn1Click(QObject*) {
    close();
    flows::enableMainWindow();
}

void Texiter1::yesClick(QObject*) {
    app::endProgram();
}

void Texiter1::FormClose(QObject*, controls::CloseAction&) {
    flows::enableMainWindow();
}

void Texiter1::closeEvent(QCloseEvent* event) {
    controls::answerClose(event,
                          [this](controls::CloseAction& action) { FormClose(this, action); });
}
