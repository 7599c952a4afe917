#pragma once
// The about window.

#include <QWidget>

class Bevel;
class Picture;
class QLabel;
class QPushButton;

class Taboutbox1 : public QWidget {
    Q_OBJECT
public:
    Taboutbox1();

    Bevel* Bevel2 = nullptr;
    Bevel* Bevel1 = nullptr;
    Bevel* Bevel3 = nullptr;
    QLabel* Label1 = nullptr;
    Picture* Image2 = nullptr;
    Picture* ProgramIcon = nullptr;
    Picture* Image1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText6 = nullptr;

    void Button1Click(QObject* sender);
    void FormCloseQuery(QObject* sender, bool& canClose);

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern Taboutbox1* aboutbox1;
