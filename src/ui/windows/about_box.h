#pragma once
// The about window (aboutbox1). Its controls carry their system names as
// objectNames (docs/architecture.md).

#include <QWidget>

#include "app/game.h"

class QPushButton;

class AboutBox : public QWidget {
    Q_OBJECT
public:
    explicit AboutBox(app::Game& game);

    QPushButton* playButton = nullptr;  // "Play !"
};
