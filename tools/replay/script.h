#pragma once
// The replay script: one command a line, '#' starts a comment. Reading checks
// the whole script before anything runs, so a script that cannot be run
// prints nothing but its error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/names.h"

namespace replay {

enum class Verb { clock, start, key, tick, wait, menu, close, press, click, dump };

struct Command {
    Verb verb;
    int line = 0;
    std::vector<int> numbers;  // clock readings, tick count, wait ms, click x y
    std::string name;          // key name, timer, menu item, window, window.control, click target
    unsigned modifiers = 0;    // key: kShift | kCtrl | kAlt | kKeypad
};

// The game's own modifier bits (app/names.h).
inline constexpr unsigned kShift = app::kShift, kCtrl = app::kCtrl, kAlt = app::kAlt,
                          kKeypad = app::kKeypad;

struct ScriptError {
    int line;
    std::string reason;
};

struct Script {
    std::vector<Command> commands;
    std::optional<ScriptError> error;
};

// Far more than any real script: a recording of a whole day's play is a few
// tens of MiB, its longest line some tens of bytes. A larger script, or a
// line longer than that, is refused at the line where it crosses the bound.
inline constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;
inline constexpr std::size_t kMaxLineBytes = 4096;

Script readScript(std::string_view text);

// For an error message: at most the first few bytes of word, between single
// quotes, with bytes that are not printable ASCII (and the backslash) written
// as \xNN, and "..." after a word cut short.
std::string quoted(std::string_view word);

}  // namespace replay
