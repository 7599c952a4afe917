// Kestrel-Mazes: the program entry.

#include <QApplication>
#include <QScreen>

#include "platform/audio_output.h"
#include "ui/Unit1.h"
#include "ui/app.h"
#include "ui/fonts.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrel-mazes"));
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::load();
    QApplication::setFont(fonts::msSansSerif(11));
    platform::audio::startDevice();

    if (!app::createWindows()) return 1;

    Form1->adjustSize();
    const QRect screen = Form1->screen()->availableGeometry();
    Form1->move(screen.center() - Form1->rect().center());
    Form1->show();
    const int status = QApplication::exec();
    platform::audio::shutdown();
    return status;
}
