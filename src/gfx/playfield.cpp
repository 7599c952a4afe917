/*
 * Draws tiles into a picture on a 16-pixel grid and reads cells back as characters. No record is
 * kept of what drawTile put where: cellGlyph compares the cell's pixels with each candidate from
 * cellPictures in turn. A tile's pixels must therefore match exactly to be recognised.
 */
#include "gfx/playfield.h"

#include <array>
#include <cstring>

#include "gfx/raster.h"
#include "gfx/tiles.h"

namespace gfx {

namespace {

constexpr int kCell = 16;
constexpr int kBytesPerPixel = Image::kBytesPerPixel;

struct CellPicture {
    char glyph;
    const Image* tile;
    int left;  // the cell's column of pixels within the tile
};

// Built on the first call; the entries keep pointers, so the tiles must stay alive and in place.
const std::array<CellPicture, 10>& cellPictures() {
    // Most frequent first: the dump classifies every cell of the field.
    static const std::array<CellPicture, 10> pictures = {{{'.', &blsq(), 0},
                                                          {'#', &wall(), 0},
                                                          {'E', &gate(), 0},
                                                          {'X', &gate(), kCell},
                                                          {'I', &gate(), 2 * kCell},
                                                          {'T', &gate(), 3 * kCell},
                                                          {'P', &pistol(), 0},
                                                          {'K', &key(), 0},
                                                          {'^', &bullet(), 0},
                                                          {'*', &i0(), 0}}};
    return pictures;
}

bool cellShows(const Image& picture, Point cell, const CellPicture& candidate) {
    for (int y = 0; y < kCell; ++y) {
        const std::uint8_t* shown = picture.row(cell.y + y) + cell.x * kBytesPerPixel;
        const std::uint8_t* drawn = candidate.tile->row(y) + candidate.left * kBytesPerPixel;
        // Compares 64 bytes a row, alpha included, and stops at the first difference.
        if (std::memcmp(shown, drawn, kCell * kBytesPerPixel) != 0) return false;
    }
    return true;
}

}  // namespace

Image blankPlayfield() {
    return Image(kPlayfieldWidth, kPlayfieldHeight, kBlack);
}

Rect drawTile(Image& picture, const Image& tile, int row, int col) {
    // Wide arithmetic so that no row or column overflows on the way to a clip.
    const long long left = static_cast<long long>(kCell) * col;
    const long long top = static_cast<long long>(kCell) * row;
    // Rejecting tiles wholly outside first keeps the casts to int in range. At row -1 a
    // 16-pixel-high tile ends at 0, so it is dropped.
    if (left >= picture.width() || top >= picture.height() || left + tile.width() <= 0 ||
        top + tile.height() <= 0)
        return {};
    return copyOpaque(picture, tile, Point{static_cast<int>(left), static_cast<int>(top)});
}

void resetPlayfield(Image& picture) {
    // A picture of the right size keeps its buffer; any other, even a null one, is replaced.
    if (picture.width() != kPlayfieldWidth || picture.height() != kPlayfieldHeight) {
        picture = blankPlayfield();
        return;
    }
    picture.fill(kBlack);
}

char cellGlyph(const Image& picture, int row, int col) {
    // The division drops a partial cell at the right or bottom edge, so cellShows reads only
    // inside the picture.
    if (row < 0 || col < 0 || row >= picture.height() / kCell || col >= picture.width() / kCell)
        return '?';
    const Point cell{col * kCell, row * kCell};
    for (const CellPicture& candidate : cellPictures())
        if (cellShows(picture, cell, candidate)) return candidate.glyph;
    return '?';
}

}  // namespace gfx
