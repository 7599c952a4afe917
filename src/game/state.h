#pragma once
// The program-wide state of one game: the cell grid and the hero's counters.
// Plain data, read and written directly by the rules on the UI thread.

#include <cstdint>
#include <string>

namespace game {

inline constexpr int kRows = 22;             // field rows, 0 at the top
inline constexpr int kCols = 32;             // field columns, 0 at the left
inline constexpr int kGridRows = kRows + 2;  // the field with a one-cell free border
inline constexpr int kGridCols = kCols + 2;

enum : std::uint8_t {
    cellFree = 0,
    cellGate = 1,
    cellPistol = 2,
    cellKey = 3,
    cellWall = 226,
};

// Every variable of the game, with its value at program start. One instance,
// `state`; `state = {}` puts the program back to its start. A new game resets
// only some of them (newGame).
struct GameState {
    std::uint8_t cells[kGridRows * kGridCols] = {};
    std::uint8_t bullets = 0;
    std::uint8_t bulletRow = 0;
    std::uint8_t haveKey = 0;
    std::uint8_t havePistol = 0;
    std::int32_t heroRow = 0;
    std::int32_t heroCol = 0;
    std::int32_t trials = 0;

    // The Sounds and Music switches: on at every start, stored nowhere.
    std::uint8_t soundOn = 1;
    std::uint8_t musicOn = 1;
};

extern GameState state;

// The one accessor for the grid: field row and column, border rows -1 and 22,
// border columns -1 and 32.
inline std::uint8_t& cellAt(int row, int col) {
    return state.cells[(row + 1) * kGridCols + (col + 1)];
}

inline constexpr int kStartRow = 20;
inline constexpr int kStartCol = 30;

// The playfield control sits at (4, 4) of the main window's client area.
inline constexpr int kFieldLeft = 4;
inline constexpr int kFieldTop = 4;
inline constexpr int kCellSize = 16;
constexpr int heroLeftFor(int col) {
    return kFieldLeft + kCellSize * col;
}
constexpr int heroTopFor(int row) {
    return kFieldTop + kCellSize * row;
}

// The field as 22 lines of 32 characters, each ending in '\n': '.' free,
// 'G' gate, 'P' pistol, 'K' key, '#' wall (replay dumps, tests).
std::string fieldText();

}  // namespace game
