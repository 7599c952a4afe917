#include "game/state.h"

namespace game {

std::uint8_t cells[kGridRows * kGridCols] = {};
std::uint8_t bullets = 0;
std::uint8_t bulletRow = 0;
std::uint8_t haveKey = 0;
std::uint8_t havePistol = 0;
std::int32_t heroRow = 0;
std::int32_t heroCol = 0;
std::int32_t trials = 0;
std::uint8_t soundOn = 1;
std::uint8_t musicOn = 1;

}  // namespace game
