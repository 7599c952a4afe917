#include "ui/app.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/media_player.h"
#include "platform/trace.h"
#include "ui/Unit1.h"
#include "ui/abo.h"
#include "ui/ex2.h"
#include "ui/exx.h"
#include "ui/gaov.h"
#include "ui/ruler.h"
#include "ui/winn1.h"

namespace app {
namespace {

bool boxesPrinted = false;
bool programEnded = false;

void box(QMessageBox::Icon icon, std::string_view event, const QString& text) {
    if (boxesPrinted) {
        platform::trace(std::string(event) + ' ' + text.toStdString());
        return;
    }
    QMessageBox message(icon, kTitle, text, QMessageBox::Ok);
    // A plain OK button, without the glyph some styles put on it.
    for (QAbstractButton* button : message.buttons()) button->setIcon(QIcon());
    message.exec();
}

}  // namespace

bool createWindows() {
    // Form1 first: its creation runs the first new game, music included.
    Form1 = new TForm1;
    if (!Form1->loadError().empty()) {
        showError(QString::fromStdString(Form1->loadError()));
        programEnded = true;
        return false;
    }
    form2 = new Tform2;
    if (!form2->loadError().empty()) {
        showError(QString::fromStdString(form2->loadError()));
        programEnded = true;
        return false;
    }
    rules = new Trules;
    gover = new Tgover;
    exiter = new Texiter;
    exiter1 = new Texiter1;
    aboutbox1 = new Taboutbox1;
    return true;
}

void finishStartUp() {
    if (Form1) Form1->makeBackHam();
}

void endProgram() {
    if (programEnded) return;
    programEnded = true;
    platform::MediaPlayer::closeAll();
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QCoreApplication::exit(0);
}

bool ended() {
    return programEnded;
}

void showMessage(const QString& text) {
    box(QMessageBox::NoIcon, "message", text);
}
void showError(const QString& text) {
    box(QMessageBox::Critical, "error", text);
}
void setBoxesPrinted(bool printed) {
    boxesPrinted = printed;
}

}  // namespace app
