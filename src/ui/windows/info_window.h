#pragma once
// The two windows to read, then play: the about window (aboutbox1) and the
// rules of the game (rules, yellow lines on dark blue with the tiles in
// their places). Each has only its page and "Play !"; what the page shows is
// its layout, what the button does is the game's. Their controls carry their
// system names as objectNames (docs/architecture.md).

#include <QWidget>

#include "app/game.h"

class QPushButton;

class InfoWindow : public QWidget {
    Q_OBJECT
public:
    // which: Window::about or Window::rules.
    InfoWindow(app::Game& game, app::Window which);

    QPushButton* playButton = nullptr;  // "Play !"
};
