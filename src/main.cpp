// Kestrel-Mazes: the program entry.

#include <QApplication>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/command_line.h"
#include "ui/controls/fonts.h"
#include "ui/recorder.h"
#include "ui/screen_fit.h"
#include "ui/session.h"
#include "ui/windows/main_window.h"

namespace {

// The recording, for a start that fails before main() can answer.
ui::Recorder* recording = nullptr;

// The game played on, but a line of its recording could not be written.
constexpr int kRecordingIncomplete = 3;

}  // namespace

int main(int argc, char* argv[]) {
    // Before anything else: --help and --version need neither display nor sound.
    cli::CommandLine commandLine("kestrel-mazes", "Arcade maze game in the Kestrel-48 style.");
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Shows every window N times as large, N from 1 to 4, "
                       "in place of the desktop's scale."),
        QStringLiteral("N"));
    commandLine.parser.addOption(scale);
    const QCommandLineOption record(
        QStringLiteral("record"),
        QStringLiteral("Writes the game, as it is played, to FILE as a script that "
                       "kestrel-mazes-replay plays back."),
        QStringLiteral("FILE"));
    commandLine.parser.addOption(record);
    if (const auto status = commandLine.parse(argc, argv)) return *status;
    if (commandLine.parser.isSet(scale)) {
        const std::optional<int> factor = commandLine.number(scale, 1, 4);
        if (!factor) return 2;
        cli::scaleWindows(ui::scaleThatFits("kestrel-mazes", *factor));
    }
    std::unique_ptr<ui::Recorder> recorder;
    if (commandLine.parser.isSet(record)) {
        const QByteArray path = commandLine.parser.value(record).toLocal8Bit();
        std::string error;
        recorder = ui::Recorder::toFile(path.toStdString(), error);
        if (!recorder) {
            std::fprintf(stderr, "kestrel-mazes: cannot write %s: %s\n", path.constData(),
                         error.c_str());
            return 2;
        }
        recording = recorder.get();
    }

    // Reads the font configuration on a worker while the application object
    // connects to the display.
    fonts::prepareInBackground();
    // The menu bar stays in the window, as the original's, also on desktops
    // that would move it into a global menu.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    std::optional<QApplication> application;
    {
        const cli::DisplayGuard guard("kestrel-mazes", [] {
            if (recording) recording->started(nullptr);
        });
        application.emplace(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("kestrel-mazes"));
    QApplication::setDesktopFileName(QStringLiteral("org.kestrelmazes.kestrelmazes"));
    const std::unique_ptr<ui::Session> session = ui::Session::realTime();
    if (recorder) recorder->beginStartUp();
    const bool created = session->createWindows();
    if (recorder) recorder->started(created ? session.get() : nullptr);
    if (!created) return 1;
    // For measurements: the rule check polls every millisecond, as the original's did.
    if (qEnvironmentVariableIsSet("KM_RULES_EVERY_MS"))
        session->windows().timer(app::Timer::rules).setWakeOnEvents(false);
    session->showMainWindow();
    const int status = QApplication::exec();
    if (recorder) {
        recorder->finish();
        if (status == 0 && !recorder->complete()) return kRecordingIncomplete;
    }
    return status;
}
