#pragma once
// The game-over window: up when the last trial is lost.

#include <QWidget>

class Bevel;
class QLabel;
class QPushButton;

class Tgover : public QWidget {
    Q_OBJECT
public:
    Tgover();

    Bevel* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern Tgover* gover;
