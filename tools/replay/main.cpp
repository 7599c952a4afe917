// kestrel-mazes-replay [SCRIPT]: plays a script of player actions through
// the game's own code and prints what happened.

#include <QApplication>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "tools/replay/driver.h"

int main(int argc, char* argv[]) {
    if (argc > 2) {
        std::cerr << "usage: kestrel-mazes-replay [SCRIPT]\n";
        return 2;
    }
    std::string text;
    if (argc == 2) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "cannot read " << argv[1] << '\n';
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

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrel-mazes"));
    QApplication::setQuitOnLastWindowClosed(false);
    replay::prepare(std::cout);
    replay::run(script.commands);
    return 0;
}
