/*
 * Parses script text into commands, stopping at the first error with its line number. readScript
 * cuts the text into lines, drops comments and passes the words to readLine, which checks one
 * command's arguments and fills in a Command. The order of commands is checked in readScript: only
 * clock may come before start, and start may come once. Commands parsed before an error stay in
 * the result, so callers must test error first.
 */
#include "tools/replay/script.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "app/replay_protocol.h"

namespace replay {
namespace {

template <class Names>
bool oneOf(const Names& names, std::string_view word) {
    return std::find(names.begin(), names.end(), word) != names.end();
}

bool isMenuItem(std::string_view word) {
    return std::any_of(kMenuItems.begin(), kMenuItems.end(),
                       [&](const MenuItem& m) { return m.item == word; });
}

bool isWindow(std::string_view word) {
    return windowNamed(word).has_value();
}

// The words are views into line, not copies, so they are valid only while the script text is.
// Counting '\r' as a separator lets files with CRLF line ends parse like the others.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be a number within low to high, both included. "12x" fails because parsing
// stops at the x, "+5" because from_chars takes no plus sign, and an overflow through ec. The
// bounds must themselves fit an int, or the cast would lose digits.
std::optional<int> number(std::string_view word, long long low, long long high) {
    long long value = 0;
    const auto* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

// Reads one non-empty line into command; returns the reason when it cannot.
std::optional<std::string> readLine(const std::vector<std::string_view>& words, Command& command) {
    const std::string_view verb = words[0];
    const std::size_t args = words.size() - 1;
    auto noArgs = [&]() -> std::optional<std::string> {
        if (args != 0) return std::string(verb) + " takes no argument";
        return std::nullopt;
    };
    if (verb == "clock") {
        command.verb = Verb::clock;
        if (args == 0) return "clock needs at least one reading";
        for (std::size_t i = 1; i < words.size(); ++i) {
            // The upper bound is the last millisecond of a day: 24 * 60 * 60 * 1000 - 1.
            const auto ms = number(words[i], 0, 86'399'999);
            if (!ms) return "bad clock reading " + quoted(words[i]);
            command.numbers.push_back(*ms);
        }
        return std::nullopt;
    }
    if (verb == "start") {
        command.verb = Verb::start;
        return noArgs();
    }
    if (verb == "dump") {
        command.verb = Verb::dump;
        return noArgs();
    }
    if (verb == "key") {
        command.verb = Verb::key;
        if (args == 0) return "key needs a key name";
        if (!oneOf(kKeys, words[1])) return "unknown key " + quoted(words[1]);
        command.name = words[1];
        for (std::size_t i = 2; i < words.size(); ++i) {
            const std::string_view mod = words[i];
            const auto named = std::find(kModifiers.begin(), kModifiers.end(), mod);
            if (named == kModifiers.end()) return "unknown modifier " + quoted(mod);
            // A modifier's place in kModifiers is its bit: the first gives 1, the third gives 4.
            // Repeats and order make no difference, but reordering the table would change the
            // mask.
            command.modifiers |= 1u << (named - kModifiers.begin());
        }
        return std::nullopt;
    }
    if (verb == "tick") {
        command.verb = Verb::tick;
        if (args < 1 || args > 2) return "tick needs a timer and an optional count";
        if (!oneOf(kTimers, words[1])) return "unknown timer " + quoted(words[1]);
        command.name = words[1];
        // Without a count the timer ticks once. The default cannot fail, so words[2] exists
        // whenever the error below is built.
        const auto count = args == 2 ? number(words[2], 0, 100'000'000) : std::optional<int>(1);
        if (!count) return "bad tick count " + quoted(words[2]);
        command.numbers.push_back(*count);
        return std::nullopt;
    }
    if (verb == "wait") {
        command.verb = Verb::wait;
        if (args != 1) return "wait needs a number of milliseconds";
        const auto ms = number(words[1], 0, 1'000'000'000);
        if (!ms) return "bad wait " + quoted(words[1]);
        command.numbers.push_back(*ms);
        return std::nullopt;
    }
    if (verb == "menu") {
        command.verb = Verb::menu;
        // The count is tested first, so words[1] is read only when it exists; the same test then
        // picks the message. close and press work alike.
        if (args != 1 || !isMenuItem(words[1]))
            return args == 1 ? "unknown menu item " + quoted(words[1])
                             : std::string("menu needs one item");
        command.name = words[1];
        return std::nullopt;
    }
    if (verb == "close") {
        command.verb = Verb::close;
        if (args != 1 || !isWindow(words[1]))
            return args == 1 ? "unknown window " + quoted(words[1])
                             : std::string("close needs one window");
        command.name = words[1];
        return std::nullopt;
    }
    if (verb == "press") {
        command.verb = Verb::press;
        if (args != 1 || !buttonNamed(words[1]))
            return args == 1 ? "unknown button " + quoted(words[1])
                             : std::string("press needs one button");
        command.name = words[1];
        return std::nullopt;
    }
    if (verb == "click") {
        command.verb = Verb::click;
        if (args == 1 && words[1] == "hero") {
            command.name = "hero";
            return std::nullopt;
        }
        if (args == 3 && words[1] == "playfield") {
            // Both bounds are included, so the positions cover 512 by 352 pixels.
            const auto x = number(words[2], 0, 511);
            const auto y = number(words[3], 0, 351);
            if (!x || !y) return "click position outside the playfield";
            command.name = "playfield";
            command.numbers = {*x, *y};
            return std::nullopt;
        }
        return "click needs 'hero' or 'playfield X Y'";
    }
    return "unknown command " + quoted(verb);
}

}  // namespace

// Makes a word from the script printable for an error message. Bytes outside printable ASCII, and
// the backslash itself, become \x and two hex digits: a tab gives \x09. The cut at 40 counts input
// bytes, so the result may be longer than that.
std::string quoted(std::string_view word) {
    constexpr std::size_t kShown = 40;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "'";
    for (const char c : word.substr(0, kShown)) {
        // Plain char may be signed; without the cast a byte such as 0xe9 could be negative and
        // index outside kHex. As unsigned it gives e, then 9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            text += c;
        } else {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        }
    }
    if (word.size() > kShown) text += "...";
    return text + "'";
}

Script readScript(std::string_view text) {
    Script script;
    if (text.size() > kMaxScriptBytes) {
        const auto crossed = text.substr(0, kMaxScriptBytes);
        // Names the line on which the limit is crossed: one more than the newlines within the
        // first kMaxScriptBytes bytes.
        const int line = 1 + int(std::count(crossed.begin(), crossed.end(), '\n'));
        script.error = ScriptError{
            line, "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB"};
        return script;
    }
    // A recording cut short (the game killed while writing) ends mid-line.
    const bool truncated = text.substr(0, kRecordingHeader.size()) == kRecordingHeader &&
                           !text.empty() && text.back() != '\n';
    bool started = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    // Using <= gives the text after the last newline its own pass, even when empty. For "start\n",
    // of size 6, the first pass ends at 5 and sets pos to 6; the second finds no newline, so end
    // is 6, the line is empty and the loop breaks. An empty text yields no commands and no error.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Tested only at the unfinished last line, so an error on an earlier line is reported
        // first.
        if (truncated && end == text.size()) {
            script.error = ScriptError{lineNumber, "recording cut short: no newline at its end"};
            return script;
        }
        // Measured before the comment is cut off, so a long comment counts too.
        if (line.size() > kMaxLineBytes) {
            script.error = ScriptError{
                lineNumber, "line longer than " + std::to_string(kMaxLineBytes) + " bytes"};
            return script;
        }
        // A '#' starts a comment anywhere, even inside a word.
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const auto words = splitWords(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        Command command{};
        command.line = lineNumber;
        if (auto reason = readLine(words, command)) {
            script.error = ScriptError{lineNumber, *reason};
            return script;
        }
        // Checked after readLine, so a malformed command is reported as such even when it is also
        // out of order. Allowing clock before start lets a script queue readings for the start-up
        // itself.
        if (command.verb == Verb::start) {
            if (started) {
                script.error = ScriptError{lineNumber, "start given twice"};
                return script;
            }
            started = true;
        } else if (command.verb != Verb::clock && !started) {
            script.error = ScriptError{lineNumber, std::string(words[0]) + " before start"};
            return script;
        }
        script.commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    return script;
}

}  // namespace replay
