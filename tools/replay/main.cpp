// kestrel-mazes-replay [OPTIONS] [SCRIPT]: plays a script of player actions through
// the game's own code and prints what happened.

#include <QApplication>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "cli/command_line.h"
#include "tools/replay/driver.h"

int main(int argc, char* argv[]) {
    cli::CommandLine commandLine(
        "kestrel-mazes-replay",
        "Plays a script of player actions through the game's own code and prints what "
        "happened.");
    const QCommandLineOption show(
        QStringLiteral("show"),
        QStringLiteral("Plays the script on the screen at the pace it was recorded at (its "
                       "waits in real time), for watching; the windows take no input."));
    commandLine.parser.addOption(show);
    commandLine.addPositional(QStringLiteral("SCRIPT"),
                              QStringLiteral("The script; standard input when absent or -."),
                              QStringLiteral("[SCRIPT]"));
    if (const auto status = commandLine.parse(argc, argv)) return *status;

    const QStringList given = commandLine.parser.positionalArguments();
    std::string text;
    if (!given.isEmpty() && given.first() != QStringLiteral("-")) {
        const QByteArray path = given.first().toLocal8Bit();
        std::ifstream file(path.constData(), std::ios::binary);
        if (!file) {
            std::cerr << "cannot read " << path.constData() << '\n';
            return 2;
        }
        text.assign(std::istreambuf_iterator<char>(file), {});
    } else {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    }

    const replay::Script script = replay::readScript(text);
    if (script.error) {
        std::cerr << "error line " << script.error->line << ": " << script.error->reason << '\n';
        return 2;
    }

    const bool watched = commandLine.parser.isSet(show);
    if (!watched && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<QApplication> application;
    {
        const cli::DisplayGuard guard("kestrel-mazes-replay");
        application.emplace(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("kestrel-mazes"));
    QApplication::setQuitOnLastWindowClosed(false);
    replay::prepare(std::cout, watched ? replay::Pace::recorded : replay::Pace::asFastAsItRuns);
    replay::run(script.commands);
    return 0;
}
