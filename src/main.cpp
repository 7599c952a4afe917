// Kestrel-Mazes: the program entry.

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <cstdio>
static QElapsedTimer T;
static void mark(const char* w) {
    std::fprintf(stderr, "%6.1f %s\n", T.nsecsElapsed() / 1e6, w);
}

#include "platform/audio_output.h"
#include "ui/Unit1.h"
#include "ui/app.h"
#include "ui/fonts.h"

int main(int argc, char* argv[]) {
    T.start();
    QApplication application(argc, argv);
    mark("app");
    QApplication::setApplicationName(QStringLiteral("kestrel-mazes"));
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::load();
    mark("fonts");
    QApplication::setFont(fonts::msSansSerif(11));
    platform::audio::startDevice();
    mark("device");

    if (!app::createWindows()) return 1;
    mark("windows");

    Form1->adjustSize();
    const QRect screen = Form1->screen()->availableGeometry();
    Form1->move(screen.center() - Form1->rect().center());
    Form1->show();
    mark("show");
    const int status = QApplication::exec();
    platform::audio::shutdown();
    return status;
}
