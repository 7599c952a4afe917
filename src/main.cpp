// Kestrel-Mazes: the program entry.

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <optional>

#include "cli/command_line.h"
#include "platform/audio_output.h"
#include "ui/Unit1.h"
#include "ui/app.h"
#include "ui/fonts.h"
#include "ui/gamepad_keys.h"
#include "ui/secondary.h"

namespace {

// Finishes the start-up once the main window has first been painted: what
// the window does not need to show waits until the player sees the game. So
// does the sound output: the sixty-odd libraries of SDL and FluidSynth and the
// soundfont load then. The first new game has opened and played the music by
// then; it sounds as soon as the output runs, a few tens of milliseconds
// later. Should the window never be painted (started minimised), all this
// happens after a second all the same.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { finish(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Queued: the paint and its flush to the screen come first.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void finish() {
        if (done_) return;
        done_ = true;
        window_->removeEventFilter(this);
        // Before the sound output's worker starts: SDL is set up on one
        // thread at a time.
        gamepad::watchControllers(window_);
        platform::audio::startDeviceInBackground();
        app::finishStartUp();
        deleteLater();
    }

    QWidget* window_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Before anything else: --help and --version need neither display nor sound.
    cli::CommandLine commandLine("kestrel-mazes", "Arcade maze game in the Kestrel-48 style.");
    if (const auto status = commandLine.parse(argc, argv)) return *status;

    // Reads the font configuration on a worker while the application object
    // connects to the display.
    fonts::prepareInBackground();
    // The menu bar stays in the window, as the original's, also on desktops
    // that would move it into a global menu.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    std::optional<QApplication> application;
    {
        const cli::DisplayGuard guard("kestrel-mazes");
        application.emplace(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("kestrel-mazes"));
    QApplication::setDesktopFileName(QStringLiteral("org.kestrelmazes.kestrelmazes"));
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::load();
    QApplication::setFont(fonts::msSansSerif(11));

    if (!app::createWindows()) return 1;
    // For measurements: the rule check polls every millisecond, as the original's did.
    if (qEnvironmentVariableIsSet("KM_RULES_EVERY_MS")) Form1->Timer1.setWakeOnEvents(false);

    Form1->adjustSize();
    placeWindow(Form1);
    new AfterFirstPaint(Form1);
    Form1->show();
    const int status = QApplication::exec();
    platform::audio::shutdown();
    return status;
}
