/*
 * Drives the pistol rules against a fake host and compares its log, its draws and the shared
 * game::state. A shot needs the pistol, a bullet left, no other bullet in flight and a hero at row
 * 3 or further down; it puts the bullet two rows above him and starts Timer2. Each bulletTick()
 * then draws the bullet, mends the cell below it and moves one row up, taking the column from the
 * hero, until row 1 or a key stops it.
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
using game_test::Drawn;

class PistolTest : public game_test::GameTest {
protected:
    // Writes the state directly instead of playing the pick-up, so no pick-up calls reach the
    // host's log. The count is stored in 8 bits, so pass 0 to 255.
    void loaded(int bullets = 2) {
        game::state.havePistol = 1;
        game::state.bullets = static_cast<std::uint8_t>(bullets);
    }
    // Ticks Timer2 until the bullet is gone; returns the number of ticks.
    int flyOut() {
        int ticks = 0;
        // The longest flight, from row 21, starts at row 19 and takes 19 ticks, so the limit of 30
        // only matters when the timer fails to stop.
        while (host.timer2 && ticks < 30) {
            game::bulletTick(host);
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(PistolTest, refusedShotsChangeNothingAndSayNothing) {
    struct Case {
        const char* name;
        bool pistol;
        int bullets;
        bool flying;
        int row;
    };
    // The first case has no bullets either, yet nothing is logged: without the pistol even the
    // message about used-up bullets is left out. From rows 2 and 0 the bullet would start at row 0
    // or -2, above the last row it can hit.
    const Case cases[] = {
        {"before the pick-up", false, 0, false, 10},
        {"while a bullet flies", true, 2, true, 10},
        {"from row 2", true, 2, false, 2},
        {"from row 0", true, 2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        host.log.clear();
        game::state.havePistol = c.pistol;
        game::state.bullets = static_cast<std::uint8_t>(c.bullets);
        host.timer2 = c.flying;
        placeHero(c.row, 10);
        // A marker: a shot from row 10 would turn it into 8.
        game::state.bulletRow = 5;
        game::fire(host);
        EXPECT_TRUE(host.log.empty());
        EXPECT_EQ(game::state.bullets, c.bullets);
        EXPECT_EQ(game::state.bulletRow, 5);
    }
}

TEST_F(PistolTest, twoShotsThenTheBulletsAreOver) {
    loaded();
    placeHero(10, 10);
    game::fire(host);
    EXPECT_EQ(host.panels[2], "Bullets: 1");
    EXPECT_EQ(game::state.bulletRow, 8);
    EXPECT_TRUE(host.timer2);
    EXPECT_TRUE(host.draws.empty()) << "the first tick draws the bullet";
    flyOut();

    host.log.clear();
    game::fire(host);
    // The pistol is reported empty as the last bullet leaves, not at the next attempt.
    const std::vector<std::string> second = {"startEffect shot", "setPanel 2 Bullets: 0",
                                             "setPanel 1 Pistol: empty.",
                                             "setBulletTimerEnabled 1"};
    EXPECT_EQ(host.log, second);
    flyOut();

    // Firing twice with no bullets left also shows that the count stays at 0; wrapped to 255 it
    // would allow another shot.
    for (const std::uint8_t sound : {1, 0}) {
        SCOPED_TRACE(int{sound});
        game::state.soundOn = sound;
        host.log.clear();
        game::fire(host);
        std::vector<std::string> third = {"setPanel 4 The bullets are over..."};
        if (sound) third.push_back("startEffect oops");
        EXPECT_EQ(host.log, third);
        EXPECT_FALSE(host.timer2);
    }
}

TEST_F(PistolTest, shotWithSoundsOffIsSilent) {
    game::state.soundOn = 0;
    loaded();
    placeHero(10, 10);
    game::fire(host);
    EXPECT_TRUE(host.effects.empty());
    EXPECT_EQ(game::state.bullets, 1);
}

TEST_F(PistolTest, fromRowThreeOneTickClearsRowOne) {
    loaded();
    placeHero(3, 10);
    cellAt(1, 10) = game::cellWall;
    cellAt(0, 10) = game::cellWall;
    game::fire(host);
    EXPECT_EQ(game::state.bulletRow, 1);
    EXPECT_EQ(flyOut(), 1);
    // One tick draws the bullet at row 3 - 2 = 1, mends the cell below and, as the flight ends
    // there, mends the bullet's own cell too.
    const std::vector<Drawn> expected = {
        {Tile::bullet, 1, 10}, {Tile::blsq, 2, 10}, {Tile::blsq, 1, 10}};
    EXPECT_EQ(host.draws, expected);
    EXPECT_EQ(host.logOf("setBulletTimerEnabled").back(), "setBulletTimerEnabled 0");
    EXPECT_EQ(cellAt(1, 10), game::cellFree);
    EXPECT_EQ(cellAt(0, 10), game::cellWall) << "row 0 is never hit";
}

TEST_F(PistolTest, flightClearsTheColumnAndLeavesTheOtherHalves) {
    host.clearPicture();
    loaded();
    placeHero(12, 10);
    // The grid and the picture are separate, so each wall has to be put into both. Rows 9 and 4
    // are passed on the way, row 1 is where the bullet stops.
    for (int row : {9, 4, 1}) {
        cellAt(row, 10) = cellAt(row, 11) = game::cellWall;
        host.drawTile(Tile::wall, row, 10);
        host.drawTile(Tile::wall, row, 11);
    }
    game::fire(host);
    EXPECT_EQ(flyOut(), 10);
    for (int row : {9, 4, 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cellAt(row, 10), game::cellFree);
        EXPECT_EQ(cellAt(row, 11), game::cellWall);
        EXPECT_EQ(host.picture[row].substr(10, 2), ".#");
    }
    EXPECT_EQ(game::state.bulletRow, 0);
}

// The bullet's first cell holds the key, so the shot costs a bullet and makes its sound, but the
// timer is not started and nothing is drawn.
TEST_F(PistolTest, keyTwoRowsUpSwallowsTheShot) {
    loaded();
    placeHero(10, 10);
    cellAt(8, 10) = game::cellKey;
    game::fire(host);
    EXPECT_EQ(host.effects, std::vector<game::Effect>{game::Effect::shot});
    EXPECT_EQ(game::state.bullets, 1);
    EXPECT_EQ(game::state.bulletRow, 8);
    EXPECT_FALSE(host.timer2);
    EXPECT_TRUE(host.draws.empty());
    EXPECT_EQ(cellAt(8, 10), game::cellKey);
}

TEST_F(PistolTest, keyHigherUpStopsTheBulletRightBelowIt) {
    loaded();
    placeHero(12, 10);
    cellAt(5, 10) = game::cellKey;
    // The key is noticed one row ahead: the bullet still clears this wall at row 6, then stops,
    // and the wall at row 3 behind the key stays.
    cellAt(6, 10) = game::cellWall;
    cellAt(3, 10) = game::cellWall;
    game::fire(host);
    EXPECT_EQ(flyOut(), 5);  // rows 10 down to 6
    EXPECT_EQ(host.draws.back(), (Drawn{Tile::blsq, 6, 10}));
    EXPECT_EQ(cellAt(6, 10), game::cellFree);
    EXPECT_EQ(cellAt(5, 10), game::cellKey);
    EXPECT_EQ(cellAt(3, 10), game::cellWall);
}

TEST_F(PistolTest, bulletFollowsTheHeroSideways) {
    host.clearPicture();
    loaded();
    placeHero(12, 10);
    game::fire(host);
    game::bulletTick(host);  // bullet drawn at (10, 10)
    placeHero(12, 11);
    cellAt(10, 11) = game::cellWall;
    host.drawTile(Tile::wall, 10, 11);
    // This wall lies in the column the bullet was fired in, on its next row; it survives because
    // the tick uses the hero's present column.
    cellAt(9, 10) = game::cellWall;
    host.draws.clear();
    game::bulletTick(host);
    const std::vector<Drawn> expected = {{Tile::bullet, 9, 11}, {Tile::wall, 10, 11}};
    EXPECT_EQ(host.draws, expected);
    EXPECT_EQ(host.picture[10].substr(10, 2), "|#") << "the old bullet tile stays";
    EXPECT_EQ(cellAt(10, 11), game::cellWall) << "a cell left behind is not cleared";
    EXPECT_EQ(cellAt(9, 10), game::cellWall);
    EXPECT_EQ(game::state.bulletRow, 8);
}

// After a step sideways the bullet leaves cells it never cleared: the cell
// below it, and the cell where it stops. Each shows what the grid holds.
TEST_F(PistolTest, cellsTheBulletLeavesShowWhatTheGridHolds) {
    struct Case {
        const char* name;
        std::uint8_t code;
        Tile below;  // shown at the cell below the bullet
        Tile stop;   // shown at the cell where it stops, after a wall there is cleared
    };
    const Case cases[] = {
        {"free", game::cellFree, Tile::blsq, Tile::blsq},
        {"wall", game::cellWall, Tile::wall, Tile::blsq},
        {"key", game::cellKey, Tile::key, Tile::key},
        {"pistol", game::cellPistol, Tile::pistol, Tile::pistol},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        loaded();
        // Fired from row 5: the first tick draws the bullet at (3, 10); the
        // hero steps right before each of the other two.
        placeHero(5, 10);
        game::fire(host);
        game::bulletTick(host);
        cellAt(3, 11) = c.code;
        // After the second tick the cell ahead is (1, 11), which is free. So even in the key case
        // the flight goes on, and the step to column 12 puts the bullet onto the key itself.
        cellAt(1, 12) = c.code;
        host.draws.clear();
        placeHero(5, 11);
        game::bulletTick(host);
        placeHero(5, 12);
        game::bulletTick(host);
        EXPECT_FALSE(host.timer2);
        const std::vector<Drawn> expected = {{Tile::bullet, 2, 11},
                                             {c.below, 3, 11},
                                             {Tile::bullet, 1, 12},
                                             {Tile::blsq, 2, 12},
                                             {c.stop, 1, 12}};
        EXPECT_EQ(host.draws, expected);
        EXPECT_EQ(cellAt(3, 11), c.code) << "only the picture is mended";
    }
}

TEST_F(PistolTest, newGameWhileABulletFliesLetsItGoOnInTheNewLabyrinth) {
    loaded();
    placeHero(16, 10);
    game::fire(host);
    game::bulletTick(host);
    ASSERT_EQ(game::state.bulletRow, 13);

    // This labyrinth has walls at (11, 30) and (12, 30), their halves at
    // (11, 31) and (12, 29).
    host.clock = {45327606, 45327606};
    game::newGame(host);
    ASSERT_EQ(game::cellAt(11, 30), game::cellWall);
    ASSERT_EQ(game::cellAt(12, 30), game::cellWall);
    EXPECT_TRUE(host.timer2);
    EXPECT_EQ(game::state.bulletRow, 13);

    host.draws.clear();
    // The row is kept from the old game, while the column is that of the new start, 30; rows 13
    // down to 1 make 13 ticks.
    EXPECT_EQ(flyOut(), 13);
    EXPECT_EQ(host.draws.front(), (Drawn{Tile::bullet, 13, 30}));
    EXPECT_EQ(cellAt(11, 30), game::cellFree);
    EXPECT_EQ(cellAt(12, 30), game::cellFree);
    EXPECT_EQ(cellAt(11, 31), game::cellWall);
    EXPECT_EQ(cellAt(12, 29), game::cellWall);
}

}  // namespace
