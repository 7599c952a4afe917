#pragma once
// The game's random generator: a 32-bit linear congruential generator seeded
// from the clock. Only the new-game routine draws.

#include <cstdint>

namespace game {

class Host;

extern std::uint32_t seed;

// seed := milliseconds since midnight UTC, as the host's clock reads them.
void reseedFromClock(Host& host);

// seed := seed * 0x08088405 + 1 (mod 2^32); result floor(seed * n / 2^32).
inline std::uint32_t randomBelow(std::uint32_t n) {
    seed = seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
}

}  // namespace game
