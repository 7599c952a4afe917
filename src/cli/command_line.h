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

    // After parse(): the whole number given to `option`, which must lie from
    // lowest to highest, written in plain digits (no sign, blank or leading
    // zero). Anything else is a mistake, printed as parse() prints
    // its own; then nullopt, and the program ends with status 2.
    std::optional<int> number(const QCommandLineOption& option, int lowest, int highest) const;

    // Declares a positional argument; without one, any is a mistake.
    void addPositional(const QString& name, const QString& description, const QString& syntax);

    QCommandLineParser parser;

private:
    void printMistake(const QString& mistake) const;

    QString name_;
    QCommandLineOption help_, version_;
    qsizetype positionals_ = 0;
};

// Before the application object: every window is drawn at `factor` screen
// pixels to each of its own, in place of the desktop's scale. Qt's high-DPI
// scaling does it, as on a desktop scaled by a whole factor: text is drawn at
// the larger size, pictures as factor x factor blocks.
void scaleWindows(int factor);

// Held while the application object is constructed: Qt ends a program that
// cannot reach its display with a fatal error and a core dump. This turns that
// into one line on standard error and exit status 1, and lets Qt's warnings
// through once the construction has succeeded.
// onFailure, when given, runs before the program ends that way.
class DisplayGuard {
public:
    explicit DisplayGuard(const char* name, void (*onFailure)() = nullptr);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace cli
