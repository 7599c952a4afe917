// kestrel-mazes-replay [OPTIONS] [SCRIPT]: plays a script of player actions through
// the game's own code and prints what happened.

#include <QApplication>
#include <iostream>
#include <optional>

#include "cli/command_line.h"
#include "tools/replay/driver.h"
#include "tools/replay/input.h"
#include "tools/replay/script.h"

// Returns 2 when the script cannot be read or parsed, the parser's own status when the command
// line ends the run, and otherwise the status of the replay.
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
    // Kept in a named variable because constData points into it; a temporary would be gone before
    // the file is opened.
    const QByteArray file = given.isEmpty() ? QByteArray() : given.first().toLocal8Bit();
    const replay::ScriptText input =
        replay::readScriptText(given.isEmpty() ? nullptr : file.constData());
    if (!input.reason.empty()) {
        std::cerr << "kestrel-mazes-replay: cannot read " << input.name << ": " << input.reason
                  << '\n';
        return 2;
    }

    // Parsed before the application object exists, so a bad script is reported without needing a
    // display.
    const replay::Script script = replay::readScript(input.text);
    if (script.error) {
        std::cerr << "error line " << script.error->line << ": " << script.error->reason << '\n';
        return 2;
    }

    const bool watched = commandLine.parser.isSet(show);
    // Qt reads this variable when QApplication is constructed, so it must be set before that. A
    // non-empty value from the environment wins, and a watched run keeps the normal platform.
    if (!watched && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // An optional lets the guard cover the construction alone while the application lives until
    // main returns.
    std::optional<QApplication> application;
    {
        const cli::DisplayGuard guard("kestrel-mazes-replay");
        application.emplace(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("kestrel-mazes"));
    // Otherwise closing the last visible window in mid-script could make the application quit.
    QApplication::setQuitOnLastWindowClosed(false);
    replay::prepare(std::cout, watched ? replay::Pace::recorded : replay::Pace::asFastAsItRuns);
    const int status = replay::run(script.commands);
    // The windows go while the application object still stands.
    replay::finish();
    return status;
}
