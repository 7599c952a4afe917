#include "ui/flows.h"

#include "ui/controls/kit.h"
#include "ui/windows/about_box.h"
#include "ui/windows/close_question.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rules_window.h"
#include "ui/windows/victory_window.h"

namespace flows {

void askExitFromMainWindow() {
    showWindow(exiter1);
}
void showAbout() {
    showWindow(aboutbox1);
}
void showRules() {
    showWindow(rules);
}
void showVictory() {
    showWindow(form2);
}
void showGameOver() {
    showWindow(gover);
}
void askExitAfterGame() {
    showWindow(exiter);
}

void enableMainWindow() {
    if (form2->isVisible() || gover->isVisible() || exiter->isVisible()) return;
    Form1->setEnabled(true);
}

void newGame() {
    Form1->resetPlayfield();
    Form1->FormCreate(nullptr);
    Form1->setEnabled(true);
}

void bringMainWindowForward() {
    Form1->bringToFront();
}

}  // namespace flows
