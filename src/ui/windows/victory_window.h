#pragma once
// The victory window (form2): up when the hero has left through the gate.
// Its tune is the game's (sound::Players).

#include <QWidget>

#include "app/game.h"

class Bevel;
class Picture;
class QLabel;
class QPushButton;

class VictoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit VictoryWindow(app::Game& game);

    Picture* picture = nullptr;
    Bevel* frame = nullptr;
    QLabel* solvedLine = nullptr;
    QLabel* questionLine = nullptr;
    QPushButton* playButton = nullptr;  // "OK, I'll play"
    QPushButton* exitButton = nullptr;  // "No, thanks, I'll exit the program"
};
