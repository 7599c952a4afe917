#pragma once
// The rules of the game (rules): yellow lines on dark blue with the tiles in
// their places. Its controls carry their system names as objectNames
// (docs/architecture.md).

#include <QWidget>

#include "app/game.h"

class QPushButton;

class RulesWindow : public QWidget {
    Q_OBJECT
public:
    explicit RulesWindow(app::Game& game);

    QPushButton* playButton = nullptr;  // "Play !"
};
