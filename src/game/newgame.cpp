#include "game/host.h"
#include "game/random.h"
#include "game/rules.h"
#include "game/state.h"

namespace game {

namespace {

constexpr int kWallPairs = 42;
constexpr int kGateWidth = 4;

// The eight neighbours cleared around the pistol and the key, in the order
// the picture is drawn: above, below, left, right, then the diagonals.
constexpr int kAround[8][2] = {{-1, 0},  {1, 0}, {0, -1}, {0, 1},
                               {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

void resetState(Host& host) {
    state.haveKey = 0;
    state.havePistol = 0;
    state.bullets = 0;
    host.setHeroTop(heroTopFor(kStartRow));
    host.setHeroLeft(heroLeftFor(kStartCol));
    host.showHero();
    host.setPanel(Panel::key, "Key: none");
    host.setPanel(Panel::pistol, "Pistol: none");
    host.setPanel(Panel::bullets, "Bullets: 0");
    host.setPanel(Panel::trials, "Additional trials: 3");
    host.setPanel(Panel::messages, "Kestrel-Mazes by Tamberline");
    state.trials = 3;
    for (auto& cell : state.cells) cell = cellFree;
    state.heroRow = kStartRow;
    state.heroCol = kStartCol;
}

void layWalls(Host& host) {
    for (int placed = 0; placed < kWallPairs;) {
        const int r = static_cast<int>(randomBelow(kRows));
        const int c = static_cast<int>(randomBelow(kCols - 1));
        // Only the left cell is kept away from the start: its right cell may
        // still come as near as distance 3.
        const int dc = state.heroCol - c;
        const int dr = state.heroRow - r;
        if (dc * dc + dr * dr <= 16) continue;
        host.drawTile(Tile::wall, r, c);
        host.drawTile(Tile::wall, r, c + 1);
        cellAt(r, c) = cellWall;
        cellAt(r, c + 1) = cellWall;
        ++placed;
    }
}

void layGate(Host& host) {
    const int g = static_cast<int>(randomBelow(kCols - kGateWidth));
    host.drawTile(Tile::gate, 0, g);
    for (int i = 0; i < kGateWidth; ++i) cellAt(0, g + i) = cellGate;
}

// Items lie in rows 3..18 and columns 0..27; column first, as drawn.
struct Cell {
    int row;
    int col;
};
Cell drawItemCell() {
    const int col = static_cast<int>(randomBelow(28));
    const int row = static_cast<int>(randomBelow(16)) + 3;
    return {row, col};
}

void clearAround(Host& host, Cell at, std::uint8_t spare) {
    for (const auto& d : kAround) {
        std::uint8_t& cell = cellAt(at.row + d[0], at.col + d[1]);
        if (cell == spare) continue;
        cell = cellFree;
        host.drawTile(Tile::blsq, at.row + d[0], at.col + d[1]);
    }
}

void layPistol(Host& host) {
    const Cell at = drawItemCell();
    cellAt(at.row, at.col) = cellPistol;
    host.drawTile(Tile::pistol, at.row, at.col);
    // No neighbour can hold the pistol's own code, so this clearing spares nothing.
    clearAround(host, at, cellPistol);
}

void layKey(Host& host) {
    Cell at = drawItemCell();
    while (cellAt(at.row, at.col) != cellFree) at = drawItemCell();
    cellAt(at.row, at.col) = cellKey;
    host.drawTile(Tile::key, at.row, at.col);
    clearAround(host, at, cellPistol);
}

}  // namespace

void newGame(Host& host) {
    host.bindCommandKeys();
    reseedFromClock(host);
    host.chooseMusic(static_cast<int>(randomBelow(3)) + 1);
    resetState(host);
    // Reseeded again, as the original does: both readings usually fall in the
    // same millisecond, so the first wall row repeats the music's draw.
    reseedFromClock(host);
    layWalls(host);
    layGate(host);
    layPistol(host);
    layKey(host);
    host.openMusic();
    if (state.musicOn) host.playMusic();
}

}  // namespace game
