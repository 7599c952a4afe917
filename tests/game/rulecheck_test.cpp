/*
 * Runs the rule check on small grids set by hand and compares the host's log, its order included,
 * and the shared game::state. A tick looks at the cells beside the hero in a fixed order: walls
 * first, then a gate, then the pistol, then the key. A death costs a trial and moves the hero to
 * the start at (20, 30), and the rest of the same tick goes on from there. A win ends the tick and
 * takes the hero off the field, so later ticks find nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "game/rules.h"
#include "game/state.h"

namespace {

using game::cellAt;
using game::Tile;

class RuleCheckTest : public game_test::GameTest {
protected:
    // Leaves only the given tick's calls in the log.
    void tick() {
        host.log.clear();
        host.queries = 0;
        game::ruleCheck(host);
    }
};

// A step from the hero's cell; rows grow downwards, so above is -1.
struct Offset {
    const char* name;
    int dRow, dCol;
};
constexpr Offset kNeighbours[] = {
    {"above", -1, 0}, {"below", 1, 0}, {"left", 0, -1}, {"right", 0, 1}};
constexpr Offset kDiagonals[] = {
    {"above-left", -1, -1}, {"above-right", -1, 1}, {"below-left", 1, -1}, {"below-right", 1, 1}};

// Every millisecond: a tick that finds nothing must not reach the host at all.
TEST_F(RuleCheckTest, quietTickTouchesNothing) {
    struct Case {
        const char* name;
        int row, col;
        bool walls;  // on the hero's cell and the diagonals
    };
    // In the corners the tick looks at cells outside the field: row -1 and column -1 at (0, 0),
    // row 22 and column 32 at (21, 31). The border around the grid has to provide them, with
    // nothing in it that acts on the hero.
    const Case cases[] = {
        {"walls diagonal and underfoot", 10, 10, true},
        {"top-left corner, border around", 0, 0, false},
        {"bottom-right corner, border around", 21, 31, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        placeHero(c.row, c.col);
        if (c.walls) {
            cellAt(c.row, c.col) = game::cellWall;
            for (const auto& d : kDiagonals)
                cellAt(c.row + d.dRow, c.col + d.dCol) = game::cellWall;
        }
        tick();
        EXPECT_TRUE(host.log.empty());
        EXPECT_EQ(host.queries, 0);
        EXPECT_EQ(game::state.heroRow, c.row);
        EXPECT_EQ(game::state.trials, 3);
    }
}

TEST_F(RuleCheckTest, wallBesideKillsInTenSteps) {
    for (const auto& n : kNeighbours) {
        SCOPED_TRACE(n.name);
        SetUp();
        host.clearPicture();
        game::state.haveKey = 1;
        game::state.havePistol = 1;
        game::state.bullets = 1;
        placeHero(10, 10);
        cellAt(10 + n.dRow, 10 + n.dCol) = game::cellWall;
        tick();
        // The message and the i0 tile are painted before the wait, so they show while the sound
        // plays. The old cell is blanked before the hero moves, since the tile goes to the place
        // where he died.
        const std::vector<std::string> expected = {
            "hideHero",
            "drawTile i0 10 10",
            "setPanel 4 The walls are deadly !",
            "repaintMainWindow",
            "startEffect exploder",
            "waitWhileEffectPlays exploder",
            "setPanel 3 Additional trials: 2",
            "drawTile blsq 10 10",
            "setHeroTop 324",
            "setHeroLeft 484",
            "showHero",
        };
        EXPECT_EQ(host.log, expected);
        EXPECT_EQ(game::state.trials, 2);
        EXPECT_EQ(game::state.heroRow, 20);
        EXPECT_EQ(game::state.heroCol, 30);
        // A death takes nothing away, and the wall stays.
        EXPECT_EQ(cellAt(10 + n.dRow, 10 + n.dCol), game::cellWall);
        EXPECT_EQ(game::state.haveKey, 1);
        EXPECT_EQ(game::state.havePistol, 1);
        EXPECT_EQ(game::state.bullets, 1);
    }
}

TEST_F(RuleCheckTest, deathWithSoundsOffSleepsOneSecond) {
    game::state.soundOn = 0;
    placeHero(10, 10);
    cellAt(11, 10) = game::cellWall;
    tick();
    // With no sound to wait for, a sleep of 1000 ms keeps the pause.
    EXPECT_EQ(host.sleeps, std::vector<int>{1000});
    EXPECT_TRUE(host.effects.empty());
    EXPECT_TRUE(host.logOf("waitWhileEffectPlays").empty());
}

// The hero's own cell is not looked at. A wall takes two cells in a row, so on (10, 10) it is the
// half at (10, 11) that kills him.
TEST_F(RuleCheckTest, standingOnAWallKillsOnlyThroughItsOtherHalf) {
    cellAt(10, 10) = game::cellWall;
    placeHero(10, 10);
    tick();
    EXPECT_EQ(game::state.trials, 3);

    cellAt(10, 11) = game::cellWall;
    tick();
    EXPECT_EQ(game::state.trials, 2);
}

TEST_F(RuleCheckTest, fourthDeathIsGameOverWithTheHeroHiddenAtTheStart) {
    cellAt(5, 5) = game::cellWall;
    const char* trialsText[] = {"Additional trials: 2", "Additional trials: 1",
                                "Additional trials: 0", "Additional trials: 0"};
    for (int death = 0; death < 4; ++death) {
        SCOPED_TRACE(death + 1);
        placeHero(5, 6);
        tick();
        // Trials run 2, 1, 0, -1: the game is over once the count drops below zero, while panel 3
        // keeps showing 0.
        EXPECT_EQ(game::state.trials, 2 - death);
        EXPECT_EQ(host.panels[3], trialsText[death]);
        EXPECT_EQ(host.heroVisible, death < 3);
        EXPECT_EQ(host.mainWindowEnabled, death < 3);
    }
    EXPECT_TRUE(host.logOf("setPanel 3").empty());
    // The first six entries are the steps of a usual death up to waitWhileEffectPlays. What
    // follows has no showHero, so the hero is moved but stays hidden.
    const std::vector<std::string> tail(host.log.begin() + 6, host.log.end());
    const std::vector<std::string> expected = {
        "disableMainWindow", "showGameOverWindow", "drawTile blsq 5 6",
        "setHeroTop 324",    "setHeroLeft 484",
    };
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(host.windowsShown, std::vector<std::string>{"gover"});
    EXPECT_EQ(game::state.heroRow, 20);
    EXPECT_EQ(game::state.heroCol, 30);

    // The timer goes on, finding nothing around the start.
    tick();
    EXPECT_TRUE(host.log.empty());
}

TEST_F(RuleCheckTest, laterChecksLookAroundTheStartAfterADeath) {
    placeHero(5, 5);
    cellAt(5, 6) = game::cellWall;
    // Right above the start, so the same tick that kills the hero at (5, 5) also picks the pistol
    // up.
    cellAt(19, 30) = game::cellPistol;
    tick();
    EXPECT_EQ(game::state.trials, 2);
    EXPECT_EQ(game::state.havePistol, 1);
}

TEST_F(RuleCheckTest, wallBeatsTheGateEvenWithTheKey) {
    game::state.haveKey = 1;
    for (int c = 4; c < 8; ++c) cellAt(0, c) = game::cellGate;
    // The gate is above at (0, 5) and the wall comes on the left, so without that wall the key
    // would win here. The death moves the hero away before the gate is looked at.
    placeHero(1, 5);
    cellAt(1, 4) = game::cellWall;
    tick();
    EXPECT_EQ(game::state.trials, 2);
    EXPECT_EQ(game::state.heroRow, 20);
    EXPECT_TRUE(host.windowsShown.empty());
}

TEST_F(RuleCheckTest, deathOnAGateCellBlanksItsPictureOnly) {
    game::state.haveKey = 1;
    host.clearPicture();
    // One gate tile covers four cells, columns 4 to 7; the death blanks only the one the hero
    // stood on, hence G.GG.
    host.drawTile(Tile::gate, 0, 4);
    for (int c = 4; c < 8; ++c) cellAt(0, c) = game::cellGate;
    placeHero(0, 5);
    cellAt(1, 5) = game::cellWall;
    tick();
    EXPECT_EQ(game::state.trials, 2);
    EXPECT_EQ(host.picture[0].substr(4, 4), "G.GG");
    EXPECT_EQ(cellAt(0, 5), game::cellGate);
    EXPECT_TRUE(host.windowsShown.empty());
}

TEST_F(RuleCheckTest, gateWithTheKeyWinsAndEndsTheTick) {
    const Offset gates[] = {{"gate above", -1, 0}, {"gate left", 0, -1}, {"gate right", 0, 1}};
    for (const auto& g : gates) {
        SCOPED_TRACE(g.name);
        SetUp();
        host.windowsShown.clear();
        host.heroVisible = true;
        game::state.haveKey = 1;
        game::state.musicOn = 0;  // the music is stopped all the same
        // The gate goes into row 0: for a gate above, the hero stands in row 1, otherwise beside
        // it in row 0.
        const int row = g.dRow ? 1 : 0;
        placeHero(row, 10);
        cellAt(row + g.dRow, 10 + g.dCol) = game::cellGate;
        cellAt(row + 1, 10) = game::cellPistol;  // never reached: the win ends the tick
        tick();
        const std::vector<std::string> expected = {"disableMainWindow", "stopMusic",
                                                   "showVictoryWindow", "hideHero"};
        EXPECT_EQ(host.log, expected);
        // Row -1 means off the field. Only the state changes; the picture of the hero is hidden
        // where it stood, with no setHeroTop.
        EXPECT_EQ(game::state.heroRow, -1);
        EXPECT_EQ(host.top, game::heroTopFor(row));
        EXPECT_EQ(cellAt(row + 1, 10), game::cellPistol);
        EXPECT_EQ(host.windowsShown, std::vector<std::string>{"form2"});

        // Off the field: later ticks do nothing at all.
        tick();
        EXPECT_TRUE(host.log.empty());
        EXPECT_EQ(host.queries, 0);
    }
}

TEST_F(RuleCheckTest, gateBelowIsNotLookedAt) {
    game::state.haveKey = 1;
    placeHero(5, 10);
    cellAt(6, 10) = game::cellGate;
    tick();
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(game::state.heroRow, 5);
}

TEST_F(RuleCheckTest, gateWithoutTheKeySaysSoOnce) {
    for (int c = 4; c < 8; ++c) cellAt(0, c) = game::cellGate;
    placeHero(1, 5);
    // Calls ruleCheck() directly because tick() would clear the log each time and hide a repeated
    // message.
    for (int i = 0; i < 3; ++i) game::ruleCheck(host);
    EXPECT_EQ(host.logOf("setPanel").size(), 1u);
    EXPECT_EQ(host.panels[4], "You can't exit without a key");
    EXPECT_EQ(game::state.heroRow, 1);

    // It stays after the hero walks away, until another text replaces it.
    placeHero(5, 5);
    tick();
    EXPECT_EQ(host.panels[4], "You can't exit without a key");
}

TEST_F(RuleCheckTest, picksUpPistolAndKeyInOneTickPistolFirst) {
    host.clearPicture();
    placeHero(10, 10);
    cellAt(9, 10) = game::cellPistol;
    cellAt(10, 11) = game::cellKey;
    tick();
    // Both pick-ups write to panel 4, so the key's text, coming second, is the one that stays.
    // Each one gives its sound and text, blanks the cell and then updates the panels of its own.
    const std::vector<std::string> expected = {
        "startEffect collect",
        "setPanel 4 Now you can shoot the walls !",
        "drawTile blsq 9 10",
        "setPanel 1 Pistol: loaded.",
        "setPanel 2 Bullets: 2",
        "startEffect collect1",
        "setPanel 4 And now you can exit !",
        "drawTile blsq 10 11",
        "setPanel 0 You have a key !",
    };
    EXPECT_EQ(host.log, expected);
    EXPECT_EQ(host.panels[4], "And now you can exit !");
    EXPECT_EQ(game::state.havePistol, 1);
    EXPECT_EQ(game::state.haveKey, 1);
    EXPECT_EQ(game::state.bullets, 2);
    EXPECT_EQ(cellAt(9, 10), game::cellFree);
    EXPECT_EQ(cellAt(10, 11), game::cellFree);
}

TEST_F(RuleCheckTest, pickUpWithSoundsOffIsSilent) {
    game::state.soundOn = 0;
    placeHero(10, 10);
    cellAt(10, 9) = game::cellPistol;
    cellAt(11, 10) = game::cellKey;
    tick();
    EXPECT_TRUE(host.effects.empty());
    EXPECT_EQ(game::state.havePistol, 1);
    EXPECT_EQ(game::state.haveKey, 1);
}

TEST_F(RuleCheckTest, pickUpErasesAboveBelowRightLeft) {
    for (const std::uint8_t code : {game::cellPistol, game::cellKey}) {
        SCOPED_TRACE(int{code});
        SetUp();
        placeHero(10, 10);
        // All four neighbours hold the same thing, so the draws show the order in which the cells
        // are cleared. Right comes before left there, unlike in kNeighbours.
        for (const auto& n : kNeighbours) cellAt(10 + n.dRow, 10 + n.dCol) = code;
        host.draws.clear();
        tick();
        const std::vector<game_test::Drawn> expected = {
            {Tile::blsq, 9, 10}, {Tile::blsq, 11, 10}, {Tile::blsq, 10, 11}, {Tile::blsq, 10, 9}};
        EXPECT_EQ(host.draws, expected);
        for (const auto& n : kNeighbours)
            EXPECT_EQ(cellAt(10 + n.dRow, 10 + n.dCol), game::cellFree);
    }
}

}  // namespace
