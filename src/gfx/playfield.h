#pragma once
// The playfield picture and its clean copy.

#include "gfx/image.h"

namespace gfx {

inline constexpr int kPlayfieldWidth = 512;
inline constexpr int kPlayfieldHeight = 352;

// The all-black 512 x 352 picture the window starts with, what BackHam
// holds.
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
// pistol, 'K' key, '^' bullet, '*' death mark, '?' anything else.
char cellGlyph(const Image& picture, int row, int col);

}  // namespace gfx
