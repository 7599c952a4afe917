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

std::string fieldText() {
    std::string text;
    text.reserve(kRows * (kCols + 1));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            switch (cellAt(r, c)) {
                case cellFree:
                    text += '.';
                    break;
                case cellGate:
                    text += 'G';
                    break;
                case cellPistol:
                    text += 'P';
                    break;
                case cellKey:
                    text += 'K';
                    break;
                case cellWall:
                    text += '#';
                    break;
                default:
                    text += '?';
                    break;
            }
        }
        text += '\n';
    }
    return text;
}

}  // namespace game
