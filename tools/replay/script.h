#pragma once
// The replay script: one command a line, '#' starts a comment. Reading checks
// the whole script before anything runs, so a script that cannot be run
// prints nothing but its error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

enum class Verb { clock, start, key, tick, wait, menu, close, press, click, dump };

struct Command {
    Verb verb;
    int line = 0;
    std::vector<int> numbers;  // clock readings, tick count, wait ms, click x y
    std::string name;          // key name, timer, menu item, window, window.control, click target
    unsigned modifiers = 0;    // key: kShift | kCtrl | kAlt | kKeypad
};

inline constexpr unsigned kShift = 1, kCtrl = 2, kAlt = 4, kKeypad = 8;

struct ScriptError {
    int line;
    std::string reason;
};

struct Script {
    std::vector<Command> commands;
    std::optional<ScriptError> error;
};

Script readScript(std::string_view text);

}  // namespace replay
