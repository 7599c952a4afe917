// grab_windows [DIR]: saves the client area of each secondary window, as it
// first comes up, to DIR/NAME.png (default docs/windows).

#include <QApplication>
#include <QDir>
#include <QTest>
#include <iostream>

#include "fixture.h"
#include "ui/secondary.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/windows");
    if (!QDir().mkpath(dir)) {
        std::cerr << "cannot make " << dir.toStdString() << '\n';
        return 1;
    }
    uiwindows::prepareProgram();
    uiwindows::createWindows();
    int status = 0;
    for (const auto& [name, window] : uiwindows::secondaryWindows()) {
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
    return status;
}
