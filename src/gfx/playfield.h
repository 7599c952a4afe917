#pragma once
// The playfield picture: its size, the blank one a game starts from, tiles
// drawn onto it, and what a cell of it shows (the replay's dump).

#include "gfx/image.h"

namespace gfx {

inline constexpr int kPlayfieldWidth = 512;
inline constexpr int kPlayfieldHeight = 352;

// The all-black 512 x 352 picture the game starts with.
Image blankPlayfield();

// Opaque copy of tile onto picture with its top-left at (16 * col, 16 * row),
// clipped; any row and column. Returns the rectangle changed (may be empty).
Rect drawTile(Image& picture, const Image& tile, int row, int col);

// picture := blankPlayfield(), filled in its own memory where it fits: no
// clean copy is kept to copy from, and a view over the picture's pixels
// stays valid.
void resetPlayfield(Image& picture);

// What the picture shows in cell (row, col), compared with the tiles:
// '.' blank, '#' wall, 'E' 'X' 'I' 'T' the four quarters of the gate, 'P'
// pistol, 'K' key, '^' bullet, '*' death mark, '?' anything else or a cell
// outside the picture.
char cellGlyph(const Image& picture, int row, int col);

}  // namespace gfx
