#include "game/host.h"
#include "game/rules.h"
#include "game/state.h"

namespace game {

namespace {

// The tile that shows a cell's code. The bullet's cells lie below the gate row.
Tile tileFor(std::uint8_t code) {
    switch (code) {
        case cellWall:
            return Tile::wall;
        case cellKey:
            return Tile::key;
        case cellPistol:
            return Tile::pistol;
        default:
            return Tile::blsq;
    }
}

// A bullet following the hero must not hide a wall or an item (docs/mends.md).
void redrawCell(Host& host, int row, int col) {
    host.drawTile(tileFor(cellAt(row, col)), row, col);
}

}  // namespace

void fire(Host& host) {
    if (host.bulletTimerEnabled()) return;
    if (state.bullets == 0) {
        if (state.havePistol) {
            host.setPanel(Panel::messages, "The bullets are over...");
            if (state.soundOn) host.startEffect(Effect::oops);
        }
        return;
    }
    // From rows 0..2 the bullet would start at or above the gate row.
    if (state.heroRow <= 2) return;

    if (state.soundOn) host.startEffect(Effect::shot);
    --state.bullets;
    if (state.bullets == 1) {
        host.setPanel(Panel::bullets, "Bullets: 1");
    } else if (state.bullets == 0) {
        host.setPanel(Panel::bullets, "Bullets: 0");
        host.setPanel(Panel::pistol, "Pistol: empty.");
    }
    state.bulletRow = static_cast<std::uint8_t>(state.heroRow - 2);
    // A key right in the bullet's first cell swallows the shot: spent, nothing flies.
    if (cellAt(state.heroRow - 2, state.heroCol) != cellKey) host.setBulletTimerEnabled(true);
}

// The bullet has no column of its own: it follows the hero's column tick by tick.
void bulletTick(Host& host) {
    const int row = state.bulletRow;
    const int col = state.heroCol;
    host.drawTile(Tile::bullet, row, col);
    redrawCell(host, row + 1, col);
    const bool stops = row == 1 || cellAt(row - 1, col) == cellKey;
    if (stops) host.setBulletTimerEnabled(false);
    std::uint8_t& cell = cellAt(row, col);
    if (cell == cellWall) cell = cellFree;
    if (stops) redrawCell(host, row, col);
    state.bulletRow = static_cast<std::uint8_t>(row - 1);
}

}  // namespace game
