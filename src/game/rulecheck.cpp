#include <string_view>

#include "game/host.h"
#include "game/rules.h"
#include "game/state.h"

namespace game {

namespace {

constexpr std::string_view kNoKeyText = "You can't exit without a key";
constexpr std::string_view kTrialsText[] = {"Additional trials: 0", "Additional trials: 1",
                                            "Additional trials: 2"};

bool besideHero(std::uint8_t code) {
    const int row = state.heroRow;
    const int col = state.heroCol;
    return cellAt(row - 1, col) == code || cellAt(row + 1, col) == code ||
           cellAt(row, col - 1) == code || cellAt(row, col + 1) == code;
}

// The gate lies in row 0, so the cell below is never looked at.
bool gateBesideHero() {
    const int row = state.heroRow;
    const int col = state.heroCol;
    return cellAt(row - 1, col) == cellGate || cellAt(row, col - 1) == cellGate ||
           cellAt(row, col + 1) == cellGate;
}

void dieAtWall(Host& host) {
    host.hideHero();
    host.drawTile(Tile::i0, state.heroRow, state.heroCol);
    host.setPanel(Panel::messages, "The walls are deadly !");
    // The death mark must be on screen during the wait below.
    host.repaintMainWindow();
    if (state.soundOn) {
        host.startEffect(Effect::exploder);
        host.waitWhileEffectPlays(Effect::exploder);
    } else {
        host.sleep(1000);
    }

    --state.trials;
    // At game over the panel keeps reading 0.
    if (state.trials >= 0) host.setPanel(Panel::trials, kTrialsText[state.trials]);
    if (state.trials == -1) {
        host.disableMainWindow();
        host.showGameOverWindow();
    }

    // Only the picture is mended; the grid under the hero keeps its code.
    host.drawTile(Tile::blsq, state.heroRow, state.heroCol);
    state.heroRow = kStartRow;
    state.heroCol = kStartCol;
    host.setHeroTop(heroTopFor(kStartRow));
    host.setHeroLeft(heroLeftFor(kStartCol));
    if (state.trials >= 0) host.showHero();
}

void leaveThroughGate(Host& host) {
    state.heroRow = -1;
    host.disableMainWindow();
    host.stopMusic();
    host.showVictoryWindow();
    host.hideHero();
}

// Erases every neighbour holding the code, in the order above, below, right, left.
void pickUp(Host& host, std::uint8_t code) {
    const int around[4][2] = {{state.heroRow - 1, state.heroCol},
                              {state.heroRow + 1, state.heroCol},
                              {state.heroRow, state.heroCol + 1},
                              {state.heroRow, state.heroCol - 1}};
    for (const auto& at : around) {
        if (cellAt(at[0], at[1]) != code) continue;
        host.drawTile(Tile::blsq, at[0], at[1]);
        cellAt(at[0], at[1]) = cellFree;
    }
}

void pickUpPistol(Host& host) {
    if (state.soundOn) host.startEffect(Effect::collect);
    state.havePistol = 1;
    host.setPanel(Panel::messages, "Now you can shoot the walls !");
    pickUp(host, cellPistol);
    host.setPanel(Panel::pistol, "Pistol: loaded.");
    host.setPanel(Panel::bullets, "Bullets: 2");
    state.bullets = 2;
}

void pickUpKey(Host& host) {
    if (state.soundOn) host.startEffect(Effect::collect1);
    state.haveKey = 1;
    host.setPanel(Panel::messages, "And now you can exit !");
    pickUp(host, cellKey);
    host.setPanel(Panel::key, "You have a key !");
}

}  // namespace

// Runs every millisecond: a tick that finds nothing only reads the grid. Each
// check looks around the hero afresh, since a death moves him to the start.
void ruleCheck(Host& host) {
    if (state.heroRow < 0) return;
    if (besideHero(cellWall)) dieAtWall(host);

    if (gateBesideHero()) {
        if (state.haveKey) {
            leaveThroughGate(host);
            return;
        }
        // Compared first so that standing at the gate does not set it every tick.
        if (!host.panelReads(Panel::messages, kNoKeyText))
            host.setPanel(Panel::messages, kNoKeyText);
    }

    if (besideHero(cellPistol)) pickUpPistol(host);
    if (besideHero(cellKey)) pickUpKey(host);
}

}  // namespace game
