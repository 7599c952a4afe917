/*
 * Checks the four one-cell move commands against the recording host. Each test places the hero,
 * runs a command and compares the hero's cell in the game state with the position of its control.
 * The later tests set the two apart, or put a wall in the way, to show which of them a move
 * consults.
 */
#include <gtest/gtest.h>

#include "fake_host.h"
#include "game/rules.h"
#include "game/state.h"

namespace {

using MovementTest = game_test::GameTest;

struct Move {
    const char* name;
    void (*command)(game::Host&);
    int row, col;  // where the hero stands
    bool moves;
    int dRow, dCol;
};

TEST_F(MovementTest, movesOneCellWithinTheFieldAndRefusesAtItsEdges) {
    const Move cases[] = {
        {"up from row 1", game::moveUp, 1, 5, true, -1, 0},
        {"up from row 0", game::moveUp, 0, 5, false, 0, 0},
        {"down from row 20", game::moveDown, 20, 5, true, 1, 0},
        {"down from row 21", game::moveDown, 21, 5, false, 0, 0},
        {"left from column 1", game::moveLeft, 5, 1, true, 0, -1},
        {"left from column 0", game::moveLeft, 5, 0, false, 0, 0},
        {"right from column 30", game::moveRight, 5, 30, true, 0, 1},
        {"right from column 31", game::moveRight, 5, 31, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        placeHero(c.row, c.col);
        host.log.clear();
        c.command(host);
        EXPECT_EQ(game::state.heroRow, c.row + c.dRow);
        EXPECT_EQ(game::state.heroCol, c.col + c.dCol);
        EXPECT_EQ(host.top, game::heroTopFor(game::state.heroRow));
        EXPECT_EQ(host.left, game::heroLeftFor(game::state.heroCol));
        // An accepted move makes one acting call, as only one coordinate changes; a refused one
        // makes none.
        EXPECT_EQ(host.log.size(), c.moves ? 1u : 0u);
    }
}

TEST_F(MovementTest, boundsAreTestedOnTheControlNotOnTheCell) {
    placeHero(10, 10);
    // The control now says row 0 while the state still says row 10, so the upward move is refused.
    host.top = game::heroTopFor(0);
    game::moveUp(host);
    EXPECT_EQ(game::state.heroRow, 10);

    // Likewise at the right edge: the control stands at column 31, the cell at column 10.
    host.left = game::heroLeftFor(31);
    game::moveRight(host);
    EXPECT_EQ(game::state.heroCol, 10);
}

TEST_F(MovementTest, stepsOntoAWallWithoutLookingAtTheGrid) {
    placeHero(10, 10);
    game::cellAt(9, 10) = game::cellWall;
    game::moveUp(host);
    EXPECT_EQ(game::state.heroRow, 9);
    EXPECT_EQ(game::state.trials, 3);
    EXPECT_TRUE(host.heroVisible);
}

}  // namespace
