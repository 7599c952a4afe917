// The command line of the game's programs: each adds its own options to
// `parser`, one line each, and calls parse() before any application object
// exists, so that --help, --version and mistakes need no display.

#pragma once

#include <QCommandLineParser>
#include <optional>

namespace cli {

class CommandLine {
public:
    // name: the program as the user types it; description: the help's first line.
    CommandLine(const char* name, const char* description);

    // Parses argv. Returns the exit status when the program ends here: 0 after
    // --help or --version (printed on standard output), 2 after a mistake (one
    // line on standard error).
    std::optional<int> parse(int argc, char** argv);

    // Declares a positional argument; without one, any is a mistake.
    void addPositional(const QString& name, const QString& description, const QString& syntax);

    QCommandLineParser parser;

private:
    QString name_;
    QCommandLineOption help_, version_;
    qsizetype positionals_ = 0;
};

// Held while the application object is constructed: Qt ends a program that
// cannot reach its display with a fatal error and a core dump. This turns that
// into one line on standard error and exit status 1, and lets Qt's warnings
// through once the construction has succeeded.
class DisplayGuard {
public:
    explicit DisplayGuard(const char* name);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace cli
