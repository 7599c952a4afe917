// grab_windows [DIR [MAIN]]: saves the client area of each secondary window,
// as it first comes up, to DIR/NAME.png (default docs/windows), and the main
// window with its menu bar and a labyrinth of its own to MAIN (default
// docs/screenshot.png).

#include <QApplication>
#include <QDir>
#include <QTest>
#include <iostream>

#include "fixture.h"
#include "ui/controls/placement.h"
#include "ui/session.h"
#include "ui/windows/main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/windows");
    const QString main =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("docs/screenshot.png");
    if (!QDir().mkpath(dir)) {
        std::cerr << "cannot make " << dir.toStdString() << '\n';
        return 1;
    }
    uiwindows::prepareProgram();
    uiwindows::createWindows();
    int status = 0;
    MainWindow* mainWindow = uiwindows::mainWindow();
    mainWindow->show();
    if (!QTest::qWaitForWindowExposed(mainWindow)) std::cerr << "Form1 was never exposed\n";
    if (!mainWindow->grab().save(main)) {
        std::cerr << "cannot write " << main.toStdString() << '\n';
        status = 1;
    }
    for (app::Window which : app::kSecondaryWindows) {
        const char* name = app::name(which).data();
        QWidget* window = uiwindows::window(which);
        // As the game first shows it: its first button has the focus.
        uiwindows::session().windows().focusButton(which, 0);
        showWindow(window);
        if (!QTest::qWaitForWindowExposed(window)) std::cerr << name << " was never exposed\n";
        const QString file = dir + '/' + QString::fromLatin1(name) + QStringLiteral(".png");
        if (!window->grab().save(file)) {
            std::cerr << "cannot write " << file.toStdString() << '\n';
            status = 1;
        }
        window->hide();
    }
    uiwindows::destroyWindows();
    uiwindows::releaseProgram();
    return status;
}
