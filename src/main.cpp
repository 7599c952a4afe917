// Kestrel-Mazes: the program entry.

#include <QApplication>
#include <QScreen>

#include "platform/audio_output.h"
#include "ui/Unit1.h"
#include "ui/app.h"
#include "ui/fonts.h"

int main(int argc, char* argv[]) {
    // The sound output opens on a worker while the windows are made; the
    // music, started by the first new game, still sounds before the main
    // window shows.
    platform::audio::startDeviceInBackground();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrel-mazes"));
    QApplication::setDesktopFileName(QStringLiteral("org.kestrelmazes.kestrelmazes"));
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::load();
    QApplication::setFont(fonts::msSansSerif(11));

    if (!app::createWindows()) {
        platform::audio::shutdown();
        return 1;
    }
    // For measurements: the rule check polls every millisecond, as the original's did.
    if (qEnvironmentVariableIsSet("KM_RULES_EVERY_MS")) Form1->Timer1.setWakeOnEvents(false);

    Form1->adjustSize();
    const QRect screen = Form1->screen()->availableGeometry();
    Form1->move(screen.center() - Form1->rect().center());
    platform::audio::waitForDevice();
    Form1->show();
    const int status = QApplication::exec();
    platform::audio::shutdown();
    return status;
}
