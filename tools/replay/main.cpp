// kestrel-mazes-replay [OPTIONS] [SCRIPT]: plays a script of player actions through
// the game's own code and prints what happened.

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>

#include "cli/command_line.h"
#include "platform/os/file.h"
#include "tools/replay/driver.h"

namespace {

// Reads in whole, but never more than one byte past the largest script, which
// the reader then refuses at its line. Only a regular file or a pipe is read:
// a folder, a terminal or a device (/dev/zero never ends) is refused at once.
bool readText(std::FILE* in, std::string& text, std::string& reason) {
    reason = platform::os::streamRefusal(fileno(in));
    if (!reason.empty()) return false;
    try {
        char chunk[1 << 16];
        while (text.size() <= replay::kMaxScriptBytes) {
            const std::size_t n = std::fread(chunk, 1, sizeof chunk, in);
            text.append(chunk, n);
            if (n < sizeof chunk) break;
        }
    } catch (const std::bad_alloc&) {
        reason = "not enough memory";
        return false;
    }
    if (std::ferror(in)) {
        reason = errno ? std::strerror(errno) : "read error";
        return false;
    }
    return true;
}

}  // namespace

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
    std::string text, reason;
    bool read = false;
    QByteArray name = "standard input";
    if (!given.isEmpty() && given.first() != QStringLiteral("-")) {
        name = given.first().toLocal8Bit();
        errno = 0;
        if (std::FILE* file = std::fopen(name.constData(), "rb")) {
            read = readText(file, text, reason);
            std::fclose(file);
        } else {
            reason = errno ? std::strerror(errno) : "cannot be opened";
        }
    } else {
        read = readText(stdin, text, reason);
    }
    if (!read) {
        std::cerr << "kestrel-mazes-replay: cannot read " << name.constData() << ": " << reason
                  << '\n';
        return 2;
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
    return replay::run(script.commands);
}
