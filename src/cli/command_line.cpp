/*
 * Handles a program's command line before any Qt application object exists, and guards the
 * construction of that object. Options and positionals are registered first, then parse() either
 * returns an exit status or lets the program go on, and number() reads values from the parsed
 * result. DisplayGuard swaps in a message handler that holds Qt's messages in a file-level list;
 * its destructor puts the former handler back and replays them, while a fatal message ends the
 * process at once.
 */
#include "cli/command_line.h"

#include <QCoreApplication>
#include <QMessageLogger>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace cli {

namespace {

// Flushed at once because holdOrEnd() leaves through std::_Exit, which need not write out buffered
// output.
void printLine(FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

}  // namespace

CommandLine::CommandLine(const char* name, const char* description)
    : name_(QString::fromLatin1(name)),
      help_({QStringLiteral("h"), QStringLiteral("help")},
            QStringLiteral("Shows this help and exits.")),
      version_(QStringLiteral("version"), QStringLiteral("Shows the version and exits.")) {
    parser.setApplicationDescription(QString::fromUtf8(description));
    parser.addOption(help_);
    parser.addOption(version_);
}

void CommandLine::addPositional(const QString& name, const QString& description,
                                const QString& syntax) {
    parser.addPositionalArgument(name, description, syntax);
    // parse() takes this count as the limit: with one declared and two given, the argument at
    // index 1 is reported.
    ++positionals_;
}

std::optional<int> CommandLine::parse(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QString mistake;
    if (!parser.parse(arguments))
        mistake = parser.errorText();
    else if (parser.positionalArguments().size() > positionals_)
        mistake = QStringLiteral("Unexpected argument '%1'.")
                      .arg(parser.positionalArguments().at(positionals_));
    // Checked before --help, so `--help` together with an unknown option still ends with 2.
    if (!mistake.isEmpty()) {
        printMistake(mistake);
        return 2;
    }
    if (parser.isSet(help_)) {
        // Without an application object the parser cannot know the program's name.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), name_);
        std::fputs(text.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        return 0;
    }
    if (parser.isSet(version_)) {
        printLine(stdout, name_ + QStringLiteral(" " KM_VERSION));
        return 0;
    }
    return std::nullopt;
}

std::optional<int> CommandLine::number(const QCommandLineOption& option, int lowest,
                                       int highest) const {
    const QString value = parser.value(option);
    // Digits only, as written: no sign, no blanks, no leading zero.
    bool ok = !value.isEmpty() && value.size() <= 9 && (value.front() != u'0' || value.size() == 1);
    for (const QChar c : value) ok = ok && c >= u'0' && c <= u'9';
    // At most nine digits pass the test above, so the value never exceeds 999999999 and fits an
    // int.
    const int number = ok ? value.toInt() : 0;
    if (ok && number >= lowest && number <= highest) return number;
    // The user's value is filled in last, so a `%1` typed in it is not taken for a placeholder.
    printMistake(QStringLiteral("Option '%1' takes a whole number from %2 to %3, not '%4'.")
                     .arg(option.names().constLast())
                     .arg(lowest)
                     .arg(highest)
                     .arg(value));
    return std::nullopt;
}

void CommandLine::printMistake(const QString& mistake) const {
    // Both texts go in with a single arg() call, which leaves any `%1` inside the mistake as it
    // stands.
    printLine(stderr, QStringLiteral("%1: %2 (%1 --help shows the options.)").arg(name_, mistake));
}

void scaleWindows(int factor) {
    // Left on, the desktop's factor (its Xft.dpi and the like) or a per-screen
    // one would multiply with ours.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
}

namespace {

// Owns copies of the context's strings, since the handler's pointers need not stay valid after it
// returns.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};

// Qt's handler is a plain function without user data, so the guard's state lives here and only one
// guard can be active at a time.
const char* guardedProgram = nullptr;
void (*guardFailure)() = nullptr;
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

// A variable set to nothing counts as unset. With only QT_QPA_PLATFORM=xcb the result is
// "QT_QPA_PLATFORM=xcb, neither DISPLAY nor WAYLAND_DISPLAY is set".
QString displayVariables() {
    QStringList said;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name))
            said << QStringLiteral("%1=%2").arg(QLatin1String(name), qEnvironmentVariable(name));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        said << QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return said.join(QStringLiteral(", "));
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's own lines on the matter (the plugin it tried, the ones it has)
        // say less than the variables that chose the display.
        printLine(stderr, QStringLiteral("%1: cannot open a display (%2)")
                              .arg(QLatin1String(guardedProgram), displayVariables()));
        if (guardFailure) guardFailure();
        // Returning would let Qt abort; this ends without destructors or atexit handlers.
        std::_Exit(1);
    }
    held.push_back({type, context.category ? context.category : "",
                    context.file ? context.file : "", context.function ? context.function : "",
                    context.line, text});
}

}  // namespace

DisplayGuard::DisplayGuard(const char* name, void (*onFailure)()) {
    // Only the pointer is kept, so the name must outlive the guard.
    guardedProgram = name;
    guardFailure = onFailure;
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

DisplayGuard::~DisplayGuard() {
    // Must come before the loop: otherwise the replayed messages would return to holdOrEnd() and
    // grow the list being walked.
    qInstallMessageHandler(previousHandler);
    guardFailure = nullptr;
    for (const HeldMessage& m : held) {
        const QMessageLogger logger(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        const QByteArray text = m.text.toLocal8Bit();
        switch (m.type) {
            case QtDebugMsg:
                // Passed through "%s" so that percent signs in the message are not read as
                // formats.
                logger.debug("%s", text.constData());
                break;
            case QtInfoMsg:
                logger.info("%s", text.constData());
                break;
            case QtWarningMsg:
                logger.warning("%s", text.constData());
                break;
            // Critical messages land here; fatal ones are never held.
            default:
                logger.critical("%s", text.constData());
                break;
        }
    }
    held.clear();
}

}  // namespace cli
