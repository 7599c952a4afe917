#pragma once
// The rules of the game: yellow lines on dark blue with the tiles in their
// places.

#include <QWidget>

class Bevel;
class Picture;
class QLabel;
class QPushButton;

class Trules : public QWidget {
    Q_OBJECT
public:
    Trules();

    Bevel* Bevel1 = nullptr;
    QLabel* Label3 = nullptr;
    Picture* Image6 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label1 = nullptr;
    Picture* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    Picture* Image3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;
    Picture* Image4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label15 = nullptr;
    Picture* Image2 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label14 = nullptr;
    Picture* Image5 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label8 = nullptr;
    Picture* Image7 = nullptr;
    Picture* Image8 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click(QObject* sender);
    void FormCloseQuery(QObject* sender, bool& canClose);

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern Trules* rules;
