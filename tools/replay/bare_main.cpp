// kestrel-mazes-replay-core [SCRIPT]: plays a script of player actions
// against the game alone, with no window and no toolkit, and prints what
// happened: the same bytes as kestrel-mazes-replay.

#include <cstring>
#include <iostream>

#include "platform/os/file.h"
#include "tools/replay/bare_driver.h"
#include "tools/replay/input.h"
#include "tools/replay/script.h"

int main(int argc, char* argv[]) {
    // The same bytes on every system.
    platform::os::writeStandardOutputAsBytes();
    constexpr const char* kUsage = "Usage: kestrel-mazes-replay-core [SCRIPT]\n";
    if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')) {
        const bool help = argc == 2 && (std::strcmp(argv[1], "--help") == 0 ||
                                        std::strcmp(argv[1], "-h") == 0);
        (help ? std::cout : std::cerr)
            << kUsage
            << (help ? "Plays a script of player actions against the game alone, with no "
                       "window, and prints what happened.\nSCRIPT: the script; standard input "
                       "when absent or -.\n"
                     : "");
        return help ? 0 : 2;
    }
    const replay::ScriptText input = replay::readScriptText(argc == 2 ? argv[1] : nullptr);
    if (!input.reason.empty()) {
        std::cerr << "kestrel-mazes-replay-core: cannot read " << input.name << ": "
                  << input.reason << '\n';
        return 2;
    }
    const replay::Script script = replay::readScript(input.text);
    if (script.error) {
        std::cerr << "error line " << script.error->line << ": " << script.error->reason << '\n';
        return 2;
    }
    return replay::runBare(script.commands, std::cout);
}
