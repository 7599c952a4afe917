// libFuzzer entry for random play: the bytes become a round of valid replay
// commands (keys with and without modifiers, ticks of the three timers,
// waits, menu commands, window buttons, close requests, clicks, clock
// readings), run against the one game of this process, with the game's
// invariants checked after every command.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/replay_protocol.h"
#include "play_harness.h"

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // The next byte, 0 once the input is used up.
    unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
    // A number below limit from the next one to three bytes.
    unsigned below(unsigned limit) {
        unsigned value = next();
        if (limit > 256) value = value << 8 | next();
        if (limit > 65536) value = value << 8 | next();
        return value % limit;
    }
    // An entry of table, by the next bytes.
    template <class Table>
    const auto& pick(const Table& table) {
        return table[below(unsigned(table.size()))];
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr unsigned kDayMs = 86'400'000;
// The script's words come from the protocol's tables: a new window, button
// or key is played at once.
using replay::kButtons;
using replay::kKeys;
using replay::kMenuItems;
using replay::kModifiers;
using replay::kWindowWords;

std::string nextLine(Bytes& in) {
    const unsigned op = in.next() % 20;
    if (op < 5) return "key " + std::string(kKeys[op]);  // arrows and fire, plain
    switch (op) {
        case 5:
        case 6:
        case 7: {
            std::string line = "key " + std::string(in.pick(kKeys));
            const unsigned mods = in.next();
            for (unsigned i = 0; i < kModifiers.size(); ++i)
                if (mods & (1u << i)) line += " " + std::string(kModifiers[i]);
            return line;
        }
        case 8:
        case 9:
        case 10:
            return "tick rules " + std::to_string(1 + in.below(64));
        case 11:
            return "tick bullet " + std::to_string(1 + in.below(24));
        case 12:
            return "tick music " + std::to_string(1 + in.below(3));
        case 13:
            return "wait " + std::to_string(in.below(4096));
        case 14:
            return "menu " + std::string(in.pick(kMenuItems).item);
        case 15:
            return "close " + std::string(in.pick(kWindowWords));
        case 16:
        case 17:
            return "press " + std::string(in.pick(kButtons).view());
        case 18:
            if (in.next() & 1) return "click hero";
            return "click playfield " + std::to_string(in.below(512)) + ' ' +
                   std::to_string(in.below(352));
        default:
            return "clock " + std::to_string(in.below(kDayMs));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    play::startOnce();
    return 0;
}

// Called by the seed-corpus runner only: libFuzzer ends the process itself.
extern "C" void fuzzTargetFinish() {
    play::finish();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    play::newRound(int(in.below(kDayMs)));
    while (!in.empty()) play::step(nextLine(in));
    return 0;
}
