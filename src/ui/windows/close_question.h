#pragma once
// The exit confirmation from the main window's Exit command or close box:
// "No" goes back to the same game.

#include <QDialog>

#include "ui/windows/exit_question_layout.h"

class Texiter1 : public QDialog, public controls::ExitQuestionControls {
    Q_OBJECT
public:
    Texiter1();

    void BitBtn1Click(QObject* sender);
    void yesClick(QObject* sender);
    void FormClose(QObject* sender, controls::CloseAction& action);

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern Texiter1* exiter1;
