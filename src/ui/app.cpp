#include "ui/app.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "platform/audio/media_player.h"
#include "platform/os/trace.h"

namespace ui {
namespace {

bool boxesPrinted = false;
bool programEnded = false;

void box(QMessageBox::Icon icon, std::string_view event, const QString& text) {
    if (boxesPrinted) {
        platform::os::trace(std::string(event) + ' ' + text.toStdString());
        return;
    }
    QMessageBox message(icon, kTitle, text, QMessageBox::Ok);
    // A plain OK button, without the glyph some styles put on it.
    for (QAbstractButton* button : message.buttons()) button->setIcon(QIcon());
    message.exec();
}

}  // namespace

void stopStartUp(const QString& error) {
    // Said on standard error too, for whoever started the game from a shell
    // or a script and sees no window.
    if (!boxesPrinted)
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(error));
    showError(error);
    programEnded = true;
}

void endProgram() {
    if (programEnded) return;
    programEnded = true;
    platform::audio::MediaPlayer::closeAll();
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

}  // namespace ui
