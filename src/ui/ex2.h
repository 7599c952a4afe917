#pragma once
// The exit confirmation from the main window's Exit command or close box:
// "No" goes back to the same game.

#include <QDialog>

#include "ui/secondary.h"

class Texiter1 : public QDialog, public secondary::ExitQuestionControls {
    Q_OBJECT
public:
    Texiter1();

    void BitBtn1Click(QObject* sender);
    void yesClick(QObject* sender);
    void FormClose(QObject* sender, secondary::CloseAction& action);

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern Texiter1* exiter1;
