// The yardstick for the whole-process measurements: a bare Qt 6 Widgets
// program that shows an empty window of the main window's client size.
// With --timer it also runs a 1 ms timer that does nothing, as a program
// polling its rules every millisecond would.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setFixedSize(521, 377);

    QTimer timer;
    long ticks = 0;
    if (argc > 1 && std::strcmp(argv[1], "--timer") == 0) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
    }
    window.show();
    return QApplication::exec();
}
