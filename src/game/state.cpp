/*
 * Holds the single global game state and renders its 22 by 32 field as text, leaving out the
 * border cells.
 */
#include "game/state.h"

namespace game {

GameState state;

std::string fieldText() {
    std::string text;
    // Each row takes 33 characters with its line break, 726 in all.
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
                // An unlisted cell value still yields one character, keeping columns aligned.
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
