#pragma once
// The game-over window (gover): up when the last trial is lost.

#include <QWidget>

#include "app/game.h"

class Bevel;
class QLabel;
class QPushButton;

class GameOverWindow : public QWidget {
    Q_OBJECT
public:
    explicit GameOverWindow(app::Game& game);

    Bevel* frame = nullptr;
    QLabel* title = nullptr;  // "GAME OVER"
    QPushButton* exitButton = nullptr;       // "Exit program"
    QPushButton* playAgainButton = nullptr;  // "Play again"
};
