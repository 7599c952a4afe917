#include "gfx/playfield.h"

#include <array>
#include <cstring>

#include "gfx/raster.h"
#include "gfx/tiles.h"

namespace gfx {

namespace {

constexpr int kCell = 16;
constexpr int kBytesPerPixel = 3;  // Format_RGB888

struct CellPicture {
    char glyph;
    const QImage* tile;
    int left;  // the cell's column of pixels within the tile
};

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

bool cellShows(const QImage& picture, QPoint cell, const CellPicture& candidate) {
    for (int y = 0; y < kCell; ++y) {
        const uchar* shown = picture.constScanLine(cell.y() + y) + cell.x() * kBytesPerPixel;
        const uchar* drawn = candidate.tile->constScanLine(y) + candidate.left * kBytesPerPixel;
        if (std::memcmp(shown, drawn, kCell * kBytesPerPixel) != 0) return false;
    }
    return true;
}

}  // namespace

QImage blankPlayfield() {
    QImage picture(kPlayfieldWidth, kPlayfieldHeight, QImage::Format_RGB888);
    picture.fill(Qt::black);
    return picture;
}

QRect drawTile(QImage& picture, const QImage& tile, int row, int col) {
    // Wide arithmetic so that no row or column overflows on the way to a clip.
    const long long left = static_cast<long long>(kCell) * col;
    const long long top = static_cast<long long>(kCell) * row;
    if (left >= picture.width() || top >= picture.height() || left + tile.width() <= 0 ||
        top + tile.height() <= 0)
        return {};
    return copyOpaque(picture, tile, QPoint(static_cast<int>(left), static_cast<int>(top)));
}

void resetPlayfield(QImage& picture) {
    if (picture.size() != QSize(kPlayfieldWidth, kPlayfieldHeight) ||
        picture.format() != QImage::Format_RGB888) {
        picture = blankPlayfield();
        return;
    }
    // fill detaches a picture that shares its pixels first.
    picture.fill(Qt::black);
}

char cellGlyph(const QImage& picture, int row, int col) {
    if (row < 0 || col < 0 || row >= picture.height() / kCell || col >= picture.width() / kCell)
        return '?';
    const QPoint cell(col * kCell, row * kCell);
    if (picture.format() != QImage::Format_RGB888)
        return cellGlyph(
            picture.copy(QRect(cell, QSize(kCell, kCell))).convertToFormat(QImage::Format_RGB888),
            0, 0);
    for (const CellPicture& candidate : cellPictures())
        if (cellShows(picture, cell, candidate)) return candidate.glyph;
    return '?';
}

}  // namespace gfx
