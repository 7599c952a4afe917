// The yardsticks for the whole-process measurements: a bare Qt 6 Widgets
// program that shows an empty window of the main window's client size.
// With --timer it also runs a 1 ms timer that does nothing, as a program
// polling its rules every millisecond would. With --menu it shows a bare
// main window instead, with the game's menu bar and a status bar of five
// panels holding the game's texts: the fair yardstick for the first paint,
// as a bare widget draws no text.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<QWidget> mainWindowWithMenuAndStatusBar() {
    auto window = std::make_unique<QMainWindow>();
    auto* client = new QWidget;
    client->setFixedSize(521, 360);
    window->setCentralWidget(client);
    QMenu* game = window->menuBar()->addMenu(QStringLiteral("&Game"));
    game->addAction(QStringLiteral("&Another labyrinth"), QKeySequence(Qt::Key_F2));
    game->addSeparator();
    game->addAction(QStringLiteral("&Exit"));
    QMenu* options = window->menuBar()->addMenu(QStringLiteral("&Options"));
    for (const char* caption : {"&Sounds", "DOOM &Music"}) {
        QAction* item = options->addAction(QString::fromLatin1(caption));
        item->setCheckable(true);
        item->setChecked(true);
    }
    QMenu* help = window->menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Rules of the game"), QKeySequence(Qt::Key_F1));
    help->addSeparator();
    help->addAction(QStringLiteral("&About"));
    const struct {
        const char* text;
        int width;
    } panels[] = {{"Key: none", 90},
                  {"Pistol: none", 75},
                  {"Bullets: 0", 70},
                  {"Additional trials: 3", 90},
                  {"Kestrel-Mazes by Tamberline", 196}};
    for (const auto& panel : panels) {
        auto* label = new QLabel(QString::fromLatin1(panel.text));
        label->setFixedWidth(panel.width);
        window->statusBar()->addWidget(label);
    }
    window->statusBar()->setSizeGripEnabled(false);
    return window;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    bool ticking = false, menu = false;
    for (int i = 1; i < argc; ++i) {
        ticking = ticking || std::strcmp(argv[i], "--timer") == 0;
        menu = menu || std::strcmp(argv[i], "--menu") == 0;
    }
    std::unique_ptr<QWidget> window;
    if (menu) {
        window = mainWindowWithMenuAndStatusBar();
    } else {
        window = std::make_unique<QWidget>();
        window->setFixedSize(521, 377);
    }
    window->setWindowTitle(QStringLiteral("Baseline"));

    QTimer timer;
    long ticks = 0;
    if (ticking) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
    }
    window->show();
    return QApplication::exec();
}
