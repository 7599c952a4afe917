#pragma once
// The four MIDI pieces of the game.

#include <cstdint>
#include <vector>

namespace sndgen {

// Background music, 1 to 3.
std::vector<std::uint8_t> backgroundPiece(int number);
// The victory fanfare.
std::vector<std::uint8_t> victoryFanfare();

}  // namespace sndgen
