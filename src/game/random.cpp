/*
 * Holds the generator's shared state and restarts it from the host's clock.
 */
#include "game/random.h"

#include "game/host.h"

namespace game {

std::uint32_t seed = 0;

void reseedFromClock(Host& host) {
    seed = static_cast<std::uint32_t>(host.clockReading());
}

}  // namespace game
