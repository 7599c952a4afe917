// libFuzzer entry for the replay script reader: any bytes give either an
// error naming a line of the text, or commands the driver can run as they
// stand (a start before any action, each argument in its range).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/replay_protocol.h"
#include "tools/replay/script.h"

namespace {

using replay::Verb;

// Each entry is turned into a string_view before the comparison, so one helper serves tables of
// plain words and tables such as kButtons, whose entries are a type of their own.
template <class Names>
bool among(std::string_view word, const Names& names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const auto& name) { return std::string_view(name) == word; });
}

// The count is compared first because all_of accepts an empty list: without it a wait with no
// number would pass.
bool inRange(const std::vector<int>& numbers, std::size_t count, int low, int high) {
    return numbers.size() == count && std::all_of(numbers.begin(), numbers.end(),
                                                  [&](int n) { return n >= low && n <= high; });
}

bool runnable(const replay::Command& c) {
    switch (c.verb) {
        case Verb::clock:
            // Several readings are allowed, but not none. Passing the list's own size makes the
            // count test in inRange hold whatever the length, so emptiness is refused here. The
            // upper bound is the last millisecond of a day, 24 * 3,600,000 - 1.
            return !c.numbers.empty() && inRange(c.numbers, c.numbers.size(), 0, 86'399'999);
        case Verb::start:
        case Verb::dump:
            return c.numbers.empty() && c.name.empty();
        case Verb::key:
            // modifiers is a bit set with one bit per entry of kModifiers, so a bit beyond the
            // table makes the value too large; with three entries, 0 to 7 would pass.
            return c.modifiers < 1u << replay::kModifiers.size() && among(c.name, replay::kKeys);
        case Verb::tick:
            return among(c.name, replay::kTimers) && inRange(c.numbers, 1, 0, 100'000'000);
        case Verb::wait:
            return inRange(c.numbers, 1, 0, 1'000'000'000);
        case Verb::menu:
            return std::any_of(replay::kMenuItems.begin(), replay::kMenuItems.end(),
                               [&](const replay::MenuItem& m) { return m.item == c.name; });
        case Verb::close:
            return among(c.name, replay::kWindowWords);
        case Verb::press:
            return among(c.name, replay::kButtons);
        case Verb::click:
            return (c.name == "hero" && c.numbers.empty()) ||
                   (c.name == "playfield" && c.numbers.size() == 2 && c.numbers[0] >= 0 &&
                    c.numbers[0] <= 511 && c.numbers[1] >= 0 && c.numbers[1] <= 351);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A last line without a newline counts too: "start\nwait 5" has two lines and empty input has
    // one.
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    const replay::Script script = replay::readScript(text);
    if (script.error) {
        // Printed as "error line N: REASON", one line.
        const auto& e = *script.error;
        if (e.line < 1 || e.line > lines || e.reason.empty() ||
            e.reason.find('\n') != std::string::npos)
            __builtin_trap();
        return 0;
    }
    bool started = false;
    int lastLine = 0;
    for (const replay::Command& c : script.commands) {
        // Line numbers must rise strictly from 1, so no line yields two commands.
        if (c.line <= lastLine || c.line > lines || !runnable(c)) __builtin_trap();
        lastLine = c.line;
        if (c.verb == Verb::start) {
            if (started) __builtin_trap();
            started = true;
        } else if (c.verb != Verb::clock && !started) {
            // Clock readings alone may come before the start.
            __builtin_trap();
        }
    }
    return 0;
}
