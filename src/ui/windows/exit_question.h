#pragma once
// The exit confirmation after a finished game: "No" starts a new one.

#include <QDialog>

#include "ui/windows/exit_question_layout.h"

class Texiter : public QDialog, public controls::ExitQuestionControls {
    Q_OBJECT
public:
    Texiter();

    void BitBtn1Click(QObject* sender);
    void yesClick(QObject* sender);
    void FormClose(QObject* sender, controls::CloseAction& action);

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern Texiter* exiter;
