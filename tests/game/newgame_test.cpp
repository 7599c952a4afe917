/*
 * Checks how a new game is laid out: the walls, gate, pistol and key, the order of host calls, and
 * what is reset or left alone. The clock readings a test queues decide the labyrinth, so fixed
 * readings give fixed fields that can be compared cell by cell. Each game leaves its result twice,
 * as the game's grid and as the host's record of draws, and many tests compare both. The host
 * keeps its records from one game to the next, so tests that play several clear them in between. A
 * last test runs general rules over readings spread across a whole day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_host.h"
#include "game/rules.h"
#include "game/state.h"

namespace {

using game::Tile;
using game_test::Drawn;
using game_test::gridText;

// Labyrinths worked out by hand-independent means (a separate script) from
// the two clock readings of a new game. '#' wall, 'G' gate, 'P' pistol, 'K' key.

// Gate over walls at (0, 5) and (0, 6), beside (0, 7) and (1, 5..8); key right
// below the pistol, both in column 0; the key's first try lands on a wall.
constexpr const char* kGolden1 = R"(...GGGG#...........##...##......
.....####.............##........
..................###...........
.......##.......................
.........##...............##....
...........##...............##..
................###.............
P....##.....##.......##......##.
K.......##......................
.....................##.........
.....##..................##.....
.....##......###..............##
.............................##.
......##........................
................................
.........................##.....
................................
...................##......##...
.....##..............##...##....
.................##.............
.........##...........##........
.....................##.........
)";

// Gate over walls at (0, 24) and (0, 25), beside (0, 21) and (0, 22); the
// pistol fell on the pair (15, 0)-(15, 1); the key's clearing left (10, 2) single.
constexpr const char* kGolden2 = R"(.....................##GGGG.....
................................
##........####......##..###.....
.........##.##..##.....####.....
....##.........##...............
................................
...##...........................
................................
..............##.....##.........
...........##...................
K.#.............................
..............##................
..........................##....
.##....................##...##..
..............######.....##.....
P..............####.............
..##......##.......##...........
..##............................
..........##...........##.......
................##..##..........
................................
................................
)";

// The pistol fell on the pair (18, 0)-(18, 1) and the key lies right above it;
// overlapping pairs in rows 10 and 20.
constexpr const char* kGolden3 = R"(.................GGGG.....##....
...##.......................##..
.............##.##....##........
.........................##.....
...##...........................
....................##..........
....##...##..##.................
..............##................
......##........................
...........##.......##..........
...........#####...........##...
...##...........................
.##......##........##...........
......##................##......
..............##................
.##.....................##......
.......##.......................
K........................##.....
P.###.......##..................
................................
.......###.............##.......
...............##...##..........
)";

class NewGameTest : public game_test::GameTest {
protected:
    // The first reading is taken before the music is chosen, the second just before the drawing. A
    // reading left over means the game read the clock too seldom; one read too many is reported by
    // the host itself.
    void newGameAt(int first, int second) {
        host.clock = {first, second};
        game::newGame(host);
        EXPECT_TRUE(host.clock.empty()) << "the clock is read twice";
    }
    void newGameAt(int reading) { newGameAt(reading, reading); }

    // Holds the walls as they were drawn, including those the gate, pistol or key later removed,
    // so it can show what lay under an item.
    std::vector<Drawn> wallDraws() const {
        std::vector<Drawn> walls;
        for (const auto& d : host.draws)
            if (d.tile == Tile::wall) walls.push_back(d);
        return walls;
    }
    bool wallDrawnAt(int row, int col) const {
        const auto walls = wallDraws();
        return std::find(walls.begin(), walls.end(), Drawn{Tile::wall, row, col}) != walls.end();
    }
};

struct Golden {
    int first;
    int second;
    int music;
    const char* grid;
};

TEST_F(NewGameTest, laysOutTheGoldenLabyrinths) {
    const Golden cases[] = {
        {45327606, 45327606, 2, kGolden1},
        {45307593, 45307594, 2, kGolden2},
        {45326707, 45326707, 1, kGolden3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.first << ", " << c.second);
        // A new game draws its walls and items but does not paint the empty cells, so walls of the
        // previous case would stay in the picture.
        host.clearPicture();
        newGameAt(c.first, c.second);
        EXPECT_EQ(host.music, c.music);
        // The grid and the picture are compared with the same text: the first shows the right
        // cells were set, the second that the right tiles were drawn.
        EXPECT_EQ(gridText(), c.grid);
        EXPECT_EQ(host.pictureText(), c.grid);
    }
}

TEST_F(NewGameTest, callsTheHostInItsOrder) {
    for (const std::uint8_t music : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "musicOn " << int{music});
        // The fixture's host serves both passes, so without this the second would also see the
        // calls of the first.
        host.log.clear();
        game::state.musicOn = music;
        newGameAt(45327606);

        std::vector<std::string> calls;
        // Zero doubles as "no draw seen yet". That works because a new game logs bindCommandKeys
        // first, so no draw can have index 0.
        std::size_t firstDraw = 0, lastDraw = 0;
        for (std::size_t i = 0; i < host.log.size(); ++i) {
            if (!host.log[i].starts_with("drawTile")) {
                calls.push_back(host.log[i]);
                continue;
            }
            if (firstDraw == 0) firstDraw = i;
            lastDraw = i;
        }
        // The hero's position is that of the start cell: top 324 for row 20 and left 484 for
        // column 30.
        std::vector<std::string> expected = {
            "bindCommandKeys",
            "clockReading 45327606",
            "chooseMusic 2",
            "setHeroTop 324",
            "setHeroLeft 484",
            "showHero",
            "setPanel 0 Key: none",
            "setPanel 1 Pistol: none",
            "setPanel 2 Bullets: 0",
            "setPanel 3 Additional trials: 3",
            "setPanel 4 Kestrel-Mazes by Tamberline",
            "clockReading 45327606",
            "openMusic",
        };
        // The switch decides only whether the music plays; it is chosen and opened either way.
        if (music) expected.push_back("playMusic");
        EXPECT_EQ(calls, expected);
        // All drawing falls between the second reseeding and opening the music.
        EXPECT_EQ(host.log[firstDraw - 1], "clockReading 45327606");
        // Together with the check above, this pins both ends of the drawing. The calls in between
        // need no check, since the list of other calls has already matched.
        EXPECT_EQ(host.log[lastDraw + 1], "openMusic");
    }
}

TEST_F(NewGameTest, drawsWallsInPairsThenGatePistolAndKeyWithTheirNeighbours) {
    newGameAt(45327606);
    // 42 pairs make 84 wall draws. The other 18 are the gate, the pistol with its 8 neighbours,
    // and the key with 7. A wrong total ends the test here, before the fixed indices below are
    // used.
    ASSERT_EQ(host.draws.size(), 84u + 18u);
    for (std::size_t i = 0; i < 84; i += 2) {
        const Drawn& left = host.draws[i];
        EXPECT_EQ(host.draws[i + 1], (Drawn{Tile::wall, left.row, left.col + 1}))
            << "pair " << i / 2;
    }
    // The first two pairs are pinned by cell, which the golden text cannot do: it shows where
    // walls are, not the order they came in.
    EXPECT_EQ(host.draws[0], (Drawn{Tile::wall, 11, 5}));
    EXPECT_EQ(host.draws[2], (Drawn{Tile::wall, 7, 21}));

    // The key lies right below the pistol, so the key's clearing spares it.
    const std::vector<Drawn> tail(host.draws.begin() + 84, host.draws.end());
    // Neighbours in column -1 are drawn although they lie off the field; the host records them
    // without painting. The key at (8, 0) has no blsq for (7, 0), where the pistol lies.
    const std::vector<Drawn> expected = {
        {Tile::gate, 0, 3},  {Tile::pistol, 7, 0}, {Tile::blsq, 6, 0},  {Tile::blsq, 8, 0},
        {Tile::blsq, 7, -1}, {Tile::blsq, 7, 1},   {Tile::blsq, 6, -1}, {Tile::blsq, 8, 1},
        {Tile::blsq, 6, 1},  {Tile::blsq, 8, -1},  {Tile::key, 8, 0},   {Tile::blsq, 9, 0},
        {Tile::blsq, 8, -1}, {Tile::blsq, 8, 1},   {Tile::blsq, 7, -1}, {Tile::blsq, 9, 1},
        {Tile::blsq, 7, 1},  {Tile::blsq, 9, -1},
    };
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(game::cellAt(7, 0), game::cellPistol);
    EXPECT_EQ(game::cellAt(8, 0), game::cellKey);
}

// Only the left cell of a pair is kept away from the start, and only beyond
// distance 4. The clock readings make these the first try of the labyrinth.
TEST_F(NewGameTest, distanceTestOnTheLeftCellOnly) {
    struct Case {
        int clock;
        int triedRow, triedCol;  // the first try
        bool accepted;
        int drawnRow, drawnCol;  // the first pair drawn
    };
    // Distances are from the start cell (20, 30) and compared as squares. (20, 26) gives 0 + 16 =
    // 16, which is not beyond 4 * 4 and is refused; (19, 26) gives 1 + 16 = 17 and is accepted,
    // although its right cell (19, 27) is only 1 + 9 = 10 away.
    const Case cases[] = {
        {45296357, 20, 26, false, 17, 19},  // distance exactly 4: refused
        {45296415, 16, 30, false, 13, 22},  // distance exactly 4: refused
        {45296134, 20, 25, true, 20, 25},   // its right cell (20, 26) is at distance 4
        {45296451, 19, 26, true, 19, 26},   // right cell (19, 27): the nearest wall possible
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock);
        // draws[0] has to be the first pair of this game, not of the case before.
        host.draws.clear();
        newGameAt(c.clock);
        // For a refused first try this is the pair of a later try, so the drawn cell differs from
        // the tried one.
        EXPECT_EQ(host.draws[0], (Drawn{Tile::wall, c.drawnRow, c.drawnCol}));
        EXPECT_EQ(host.draws[1], (Drawn{Tile::wall, c.drawnRow, c.drawnCol + 1}));
        // This compares columns of the table with each other: an accepted try must be listed with
        // the same cell as drawn, a refused one with another.
        EXPECT_EQ(c.accepted, c.drawnRow == c.triedRow && c.drawnCol == c.triedCol);
        if (c.accepted) {
            // The right cell is looked up in the grid as well, to show that the wall so near the
            // start really stays there.
            EXPECT_EQ(game::cellAt(c.triedRow, c.triedCol + 1), game::cellWall);
        }
    }
}

TEST_F(NewGameTest, gateCoversWallsUnderItAndKeepsThoseBeside) {
    struct Case {
        int first, second;
        std::vector<int> underCols;                    // row 0, gone under the gate
        std::vector<std::pair<int, int>> besideCells;  // still walls
    };
    const Case cases[] = {
        {45327606, 45327606, {5, 6}, {{0, 7}, {1, 5}, {1, 6}}},
        {45307593, 45307594, {24, 25}, {{0, 21}, {0, 22}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.second);
        host.draws.clear();
        host.clearPicture();
        newGameAt(c.first, c.second);
        for (int col : c.underCols) {
            // The earlier wall draw proves there was something to cover. Without it the gate check
            // would also pass for a labyrinth with no wall in that place.
            EXPECT_TRUE(wallDrawnAt(0, col)) << col;
            EXPECT_EQ(game::cellAt(0, col), game::cellGate) << col;
            EXPECT_EQ(host.picture[0][col], 'G') << col;
        }
        // For the first case the gate spans columns 3 to 6, so the wall at (0, 7) touches it and
        // still stays: unlike the pistol and the key, the gate clears no neighbours.
        for (auto [row, col] : c.besideCells) EXPECT_EQ(game::cellAt(row, col), game::cellWall);
    }
}

TEST_F(NewGameTest, pistolOnAWallRemovesItsPair) {
    struct Case {
        int first, second;
        int row, col;  // pistol on the left cell of a pair
    };
    for (const Case& c : {Case{45307593, 45307594, 15, 0}, Case{45326707, 45326707, 18, 0}}) {
        SCOPED_TRACE(testing::Message() << "clock " << c.second);
        host.draws.clear();
        newGameAt(c.first, c.second);
        // Both halves must have been drawn first. The pistol then replaces the left one, and
        // clearing its neighbours frees the right one.
        EXPECT_TRUE(wallDrawnAt(c.row, c.col));
        EXPECT_TRUE(wallDrawnAt(c.row, c.col + 1));
        EXPECT_EQ(game::cellAt(c.row, c.col), game::cellPistol);
        EXPECT_EQ(game::cellAt(c.row, c.col + 1), game::cellFree);
    }
}

TEST_F(NewGameTest, keyBesideThePistolLeavesItAlone) {
    // Golden 3: key (17, 0) right above the pistol (18, 0).
    newGameAt(45326707);
    EXPECT_EQ(game::cellAt(17, 0), game::cellKey);
    EXPECT_EQ(game::cellAt(18, 0), game::cellPistol);
    // The search starts the checks at the key's own draw, because only what follows belongs to the
    // key's clearing.
    const auto keyAt = std::find(host.draws.begin(), host.draws.end(), Drawn{Tile::key, 17, 0});
    // Ends the test if the key was not drawn there, since the counts below would say nothing about
    // it.
    ASSERT_NE(keyAt, host.draws.end());
    EXPECT_EQ(std::count(keyAt, host.draws.end(), Drawn{Tile::blsq, 18, 0}), 0);
    // The key's draw plus seven neighbours: eight less the pistol's cell. Nothing is drawn after
    // them.
    EXPECT_EQ(std::distance(keyAt, host.draws.end()), 1 + 7);
}

TEST_F(NewGameTest, sameClockSameLabyrinthAndMusic) {
    newGameAt(45307593, 45307594);
    // Copies are needed, since the second game overwrites the field and the host's records.
    const std::string grid = gridText();
    const auto draws = host.draws;
    const int music = host.music;

    host.draws.clear();
    // The number is reset so that the comparison fails if the second game chooses no music; these
    // readings give 2.
    host.music = 0;
    newGameAt(45307593, 45307594);
    EXPECT_EQ(gridText(), grid);
    EXPECT_EQ(host.draws, draws);
    EXPECT_EQ(host.music, music);
}

TEST_F(NewGameTest, resetsTheGameButLeavesTheBulletAndSwitchesAlone) {
    // Every value here differs from what a new game sets, or is one it must keep, so a forgotten
    // reset or an unwanted one shows up below.
    game::state.trials = -1;
    game::state.heroRow = -1;
    game::state.heroCol = 7;
    game::state.haveKey = 1;
    game::state.havePistol = 1;
    game::state.bullets = 1;
    game::state.bulletRow = 7;
    game::state.soundOn = 0;
    game::state.musicOn = 0;
    host.timer2 = true;
    host.heroVisible = false;
    host.top = 100;
    host.left = 200;

    newGameAt(1000);

    EXPECT_EQ(game::state.trials, 3);
    EXPECT_EQ(game::state.heroRow, 20);
    EXPECT_EQ(game::state.heroCol, 30);
    EXPECT_EQ(game::state.haveKey, 0);
    EXPECT_EQ(game::state.havePistol, 0);
    EXPECT_EQ(game::state.bullets, 0);
    EXPECT_TRUE(host.heroVisible);
    EXPECT_EQ(host.top, 324);
    EXPECT_EQ(host.left, 484);
    const std::array<std::string, 5> panels = {"Key: none", "Pistol: none", "Bullets: 0",
                                               "Additional trials: 3",
                                               "Kestrel-Mazes by Tamberline"};
    EXPECT_EQ(host.panels, panels);

    EXPECT_EQ(game::state.bulletRow, 7);
    EXPECT_TRUE(host.timer2);
    // The flag alone would not reveal a call that set the timer to the value it already had, so
    // the log is checked as well.
    EXPECT_TRUE(host.logOf("setBulletTimerEnabled").empty());
    EXPECT_EQ(game::state.soundOn, 0);
    EXPECT_EQ(game::state.musicOn, 0);
}

// What every labyrinth must satisfy; "" when it does.
std::string labyrinthFault(const game_test::FakeHost& host) {
    using game::cellAt;
    // Runs one cell beyond the field on each side, from -1 to kRows and kCols, to cover the border
    // ring that cellAt also gives access to.
    for (int r = -1; r <= game::kRows; ++r)
        for (int c = -1; c <= game::kCols; ++c) {
            const bool border = r < 0 || r == game::kRows || c < 0 || c == game::kCols;
            if (border && cellAt(r, c) != game::cellFree) return "border not free";
        }

    int gates = 0, firstGate = -1;
    // The counter is read before it is raised, and only for gate cells, so firstGate takes the
    // column of the first one and keeps it.
    for (int c = 0; c < game::kCols; ++c)
        if (cellAt(0, c) == game::cellGate && gates++ == 0) firstGate = c;
    // A left column of 27 is the highest accepted, which puts the last gate cell in column 30.
    // This also guards the loop below, which needs a valid firstGate.
    if (gates != 4 || firstGate > 27) return "gate not four cells in row 0";
    for (int c = firstGate; c < firstGate + 4; ++c)
        if (cellAt(0, c) != game::cellGate) return "gate not in one piece";

    int pistols = 0, keys = 0, walls = 0;
    for (int r = 0; r < game::kRows; ++r)
        for (int c = 0; c < game::kCols; ++c) {
            const std::uint8_t code = cellAt(r, c);
            if (code == game::cellGate && r != 0) return "gate outside row 0";
            if (code == game::cellWall) ++walls;
            if (code != game::cellPistol && code != game::cellKey) continue;
            (code == game::cellPistol ? pistols : keys)++;
            // Within these rows the neighbours stay in rows 2 to 19, clear of the gate's row. In
            // column 0 they reach column -1, which is border and free.
            if (r < 3 || r > 18 || c > 27) return "item outside rows 3..18, columns 0..27";
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (cellAt(r + dr, c + dc) == game::cellWall) return "wall beside an item";
        }
    if (pistols != 1 || keys != 1) return "not one pistol and one key";
    // An upper bound only: 42 pairs cover 84 cells at most, and overlaps, the gate and the
    // clearings leave fewer.
    if (walls > 84) return "more than 84 walls";

    // The start cell and its four side neighbours. The distance rule for left cells implies this,
    // but here the finished grid is tested and not the draws.
    for (auto [r, c] : {std::pair{20, 30}, {19, 30}, {21, 30}, {20, 29}, {20, 31}})
        if (cellAt(r, c) != game::cellFree) return "wall at the start";

    int wallDraws = 0;
    // Walks the leading run of wall draws two at a time and stops at the gate. The test on i + 1
    // keeps the access to the right half inside the list.
    for (std::size_t i = 0; i + 1 < host.draws.size() && host.draws[i].tile == Tile::wall; i += 2) {
        const Drawn& left = host.draws[i];
        const int dr = 20 - left.row, dc = 30 - left.col;
        // Squares avoid a root: 16 is distance 4 itself, which is still too near.
        if (dr * dr + dc * dc <= 16) return "pair within distance 4";
        if (host.draws[i + 1] != Drawn{Tile::wall, left.row, left.col + 1}) return "pair split";
        ++wallDraws;
    }
    if (wallDraws != 42) return "not 42 pairs";

    // Finds a cell that was changed without a matching draw. It holds only if the picture was
    // cleared before the game.
    if (host.pictureText() != gridText()) return "picture differs from grid";
    return "";
}

TEST_F(NewGameTest, invariantsHoldOverManyClockReadings) {
    constexpr int kDay = 86'400'000;
    for (int i = 0; i < 3000; ++i) {
        // The product is taken in long long, since 2999 * 86,399,999 is far beyond a 32-bit int.
        // Readings run from 0 to the day's last millisecond, about 28.8 seconds apart; for that
        // last one the next millisecond is capped so it stays within the day.
        const int reading = static_cast<int>(static_cast<long long>(i) * (kDay - 1) / 2999);
        host.draws.clear();
        host.log.clear();
        host.clearPicture();
        // Half the games read the next millisecond the second time.
        newGameAt(reading, i % 2 ? std::min(reading + 1, kDay - 1) : reading);
        const std::string fault = labyrinthFault(host);
        // Stops at the first fault and prints the reading and the field, which is enough to repeat
        // that one game.
        ASSERT_EQ(fault, "") << "clock " << reading << "\n" << gridText();
    }
}

}  // namespace
