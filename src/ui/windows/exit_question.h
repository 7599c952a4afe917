#pragma once
// The two exit confirmations look alike in every detail: "Do you really want
// to quit ?" with "No" and "Yes". What their answers do is the game's.

#include <QDialog>

#include "app/game.h"

class Bevel;
class Picture;
class QLabel;
class QPushButton;

// A dialog for Qt, which keeps a default button only in a dialog.
class ExitQuestion : public QDialog {
    Q_OBJECT
public:
    // which: Window::exitAfterGame (exiter, after a finished game: "No"
    // starts a new one) or Window::closeQuestion (exiter1, from the main
    // window's Exit command or close box: "No" goes back to the same game).
    ExitQuestion(app::Game& game, app::Window which);

    Bevel* frame = nullptr;
    QLabel* question = nullptr;
    Picture* leftFace = nullptr;
    Picture* rightFace = nullptr;
    QPushButton* noButton = nullptr;  // "&No", also Escape
    QPushButton* yesButton = nullptr;  // "&Yes", the default button
};
