/*
 * Makes the secondary windows, shows them and leads back to the main window, all through global
 * window pointers. The ways that show a late window run makeLateWindows first, so its pointer is
 * set; showVictory does not, so form2 must exist already. The ways back enable Form1, then ask for
 * the keyboard, which is handed over in a later turn of the event loop.
 */
#include "ui/flows.h"

#include <QApplication>
#include <QTimer>

#include "gfx/qt/convert.h"
#include "ui/controls/kit.h"
#include "ui/controls/placement.h"
#include "ui/windows/about_box.h"
#include "ui/windows/close_question.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rules_window.h"
#include "ui/windows/victory_window.h"

namespace flows {

namespace {

// Makes the first of them still missing, in their order; false once all are made.
bool makeNextLateWindow() {
    // The icon's turn comes after the five windows, and the icon set must not be null, or
    // makeLateWindows would loop forever.
    if (!rules)
        rules = new Trules;
    else if (!gover)
        gover = new Tgover;
    else if (!exiter)
        exiter = new Texiter;
    else if (!exiter1)
        exiter1 = new Texiter1;
    else if (!aboutbox1)
        aboutbox1 = new Taboutbox1;
    else if (Form1 && Form1->windowIcon().isNull())
        Form1->setWindowIcon(gfx::qt::windowIcon());
    else
        return false;
    return true;
}

}  // namespace

void makeLateWindows() {
    while (makeNextLateWindow()) {
    }
}

void makeLateWindowsInTurns() {
    // One a turn of the event loop, so that no turn stalls for long.
    if (makeNextLateWindow()) QTimer::singleShot(0, qApp, &makeLateWindowsInTurns);
}

void askExitFromMainWindow() {
    makeLateWindows();
    showWindow(exiter1);
}
void showAbout() {
    makeLateWindows();
    showWindow(aboutbox1);
}
void showRules() {
    makeLateWindows();
    showWindow(rules);
}
void showVictory() {
    showWindow(form2);
}
void showGameOver() {
    makeLateWindows();
    showWindow(gover);
}
void askExitAfterGame() {
    makeLateWindows();
    showWindow(exiter);
}

void enableMainWindow() {
    // An open exiter1, aboutbox1 or rules does not hold the main window back here, but it does
    // keep the keyboard from it below.
    for (const QWidget* window : {static_cast<QWidget*>(form2), static_cast<QWidget*>(gover),
                                  static_cast<QWidget*>(exiter)})
        if (window && window->isVisible()) return;
    Form1->setEnabled(true);
    giveMainWindowTheKeyboard();
}

void newGame() {
    Form1->resetPlayfield();
    Form1->FormCreate(nullptr);
    // Enabled without the check in enableMainWindow, so this works even while exiter is still
    // visible.
    Form1->setEnabled(true);
    giveMainWindowTheKeyboard();
}

void giveMainWindowTheKeyboard() {
    static bool asked = false;
    // Several calls before the timer fires queue one check; the flag is cleared first there, so
    // later calls can queue another.
    if (asked) return;
    asked = true;
    QTimer::singleShot(0, qApp, [] {
        asked = false;
        if (!Form1 || !Form1->isEnabled() || QApplication::activeModalWidget()) return;
        for (const QWidget* window :
             {static_cast<QWidget*>(form2), static_cast<QWidget*>(gover),
              static_cast<QWidget*>(exiter), static_cast<QWidget*>(exiter1),
              static_cast<QWidget*>(aboutbox1), static_cast<QWidget*>(rules)})
            if (window && window->isVisible()) return;
        Form1->takeKeyboard();
    });
}

void bringMainWindowForward() {
    Form1->bringToFront();
}

}  // namespace flows
