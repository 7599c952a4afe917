// drawTile, resetPlayfield and cellGlyph on the 512 x 352 playfield picture.

#include "gfx/playfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "gfx/tiles.h"

namespace {

using gfx::kSilver;

// The comparison includes alpha, so transparent black fails. A picture without pixels passes,
// which is why the caller checks the size as well.
bool allBlack(const gfx::Image& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != 0xFF000000) return false;
    return true;
}

// A field of a colour no tile uses, so that every pixel a tile writes shows.
gfx::Image silverField() {
    gfx::Image picture = gfx::blankPlayfield();
    picture.fill(kSilver);
    return picture;
}

// The smallest rectangle holding every pixel that differs.
gfx::Rect changedArea(const gfx::Image& before, const gfx::Image& after) {
    // The limits start inside out, so the first differing pixel sets all four. If right is still
    // -1 after the loops, nothing differed. Both pictures must have the same size, because the
    // bounds of the first are used to read the second.
    int left = before.width(), top = before.height(), right = -1, bottom = -1;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST(BlankPlayfield, isAllBlackAt512By352) {
    const gfx::Image picture = gfx::blankPlayfield();
    EXPECT_EQ(picture.rect(), (gfx::Rect{0, 0, 512, 352}));
    EXPECT_TRUE(allBlack(picture));
}

TEST(DrawTile, outsideTheFieldChangesNothing) {
    struct Place {
        // A reference, so no tile is copied; the tile has to outlive the table.
        const gfx::Image& tile;
        int row;
        int col;
    };
    // Row 22 and column 32 are the first ones past the field. The gate is four cells wide, so it
    // needs column -4 to be wholly off the left side; at -3 its last cell would show. The INT_MAX
    // and INT_MIN places would overflow an int if they were multiplied by 16 before being checked.
    const Place places[] = {
        {gfx::wall(), 0, -1},      {gfx::wall(), -1, 0},
        {gfx::wall(), 22, 0},      {gfx::wall(), 0, 32},
        {gfx::wall(), -1, -1},     {gfx::gate(), 0, -4},
        {gfx::gate(), 22, 10},     {gfx::wall(), INT_MAX, 0},
        {gfx::wall(), 0, INT_MIN}, {gfx::gate(), INT_MIN, INT_MAX},
    };
    const gfx::Image before = silverField();
    for (const Place& place : places) {
        SCOPED_TRACE(testing::Message() << "row " << place.row << " col " << place.col);
        gfx::Image picture = before;
        EXPECT_TRUE(gfx::drawTile(picture, place.tile, place.row, place.col).isEmpty());
        EXPECT_TRUE(picture == before);
    }
}

TEST(DrawTile, gateWritesExactlyItsFourCellsClippedAtTheRightEdge) {
    const gfx::Image before = silverField();
    // Column 28 is the last where the gate fits, as 448 + 64 = 512. At column 30 it starts at x =
    // 480, and 32 of its 64 pixels remain.
    for (const int g : {0, 13, 28, 30}) {
        SCOPED_TRACE(testing::Message() << "gate at column " << g);
        gfx::Image picture = before;
        const gfx::Rect expected = gfx::Rect{16 * g, 0, 64, 16}.intersected(picture.rect());
        EXPECT_EQ(gfx::drawTile(picture, gfx::gate(), 0, g), expected);
        // The gate's corners are black, so its whole extent differs from silver.
        EXPECT_EQ(changedArea(before, picture), expected);
        // A clipped gate must show its left part unshifted, which the changed area alone would not
        // prove.
        EXPECT_EQ(picture.copy(expected), gfx::gate().copy({0, 0, expected.width, 16}));
    }
}

TEST(DrawTile, isOpaqueAndTheLastCopyWins) {
    gfx::Image picture = gfx::blankPlayfield();
    gfx::drawTile(picture, gfx::i0(), 7, 9);
    gfx::drawTile(picture, gfx::key(), 7, 9);
    // Row 7, column 9 starts at x = 144, y = 112. An exact match means that the key's black pixels
    // also covered the red and yellow beneath them.
    EXPECT_EQ(picture.copy({144, 112, 16, 16}), gfx::key());
    // This tile is black all over, so drawing it is how a cell is emptied.
    gfx::drawTile(picture, gfx::blsq(), 7, 9);
    EXPECT_EQ(picture, gfx::blankPlayfield());
}

TEST(ResetPlayfield, blanksThePictureAsTheFreshOneInItsOwnMemory) {
    gfx::Image picture = gfx::blankPlayfield();
    const std::uint8_t* pixels = picture.bytes();
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        // Each round dirties a different row as well as the gate's cells, so leftovers from an
        // earlier game would show up in the comparison.
        for (int col = 0; col < 32; col += 2) gfx::drawTile(picture, gfx::wall(), game + 1, col);
        gfx::drawTile(picture, gfx::gate(), 0, 28);
        gfx::resetPlayfield(picture);
        // Pixel for pixel and size the picture a new window starts with.
        EXPECT_EQ(picture, gfx::blankPlayfield());
        // The window shows a view over these bytes.
        EXPECT_EQ(picture.bytes(), pixels) << "a new game must not allocate a new picture";
    }
}

TEST(ResetPlayfield, makesAnyOtherPictureTheBlankPlayfield) {
    // The last picture has the sides exchanged and so exactly as many bytes as the playfield; a
    // check of the byte count alone would take it for the right size. The loop variable is a copy
    // because the elements of an initializer list are const.
    for (gfx::Image picture : {gfx::Image(), gfx::Image(16, 16), gfx::Image(352, 512)}) {
        gfx::resetPlayfield(picture);
        EXPECT_EQ(picture, gfx::blankPlayfield());
    }
}

// The glyphs of every cell, one line a row.
std::string dump(const gfx::Image& picture) {
    std::string text;
    for (int row = 0; row < 22; ++row) {
        for (int col = 0; col < 32; ++col) text += gfx::cellGlyph(picture, row, col);
        text += '\n';
    }
    return text;
}

TEST(CellGlyph, readsEveryTileBackAndMarksAnythingElse) {
    gfx::Image picture = gfx::blankPlayfield();
    gfx::drawTile(picture, gfx::gate(), 0, 27);
    gfx::drawTile(picture, gfx::wall(), 3, 4);
    gfx::drawTile(picture, gfx::wall(), 3, 5);
    gfx::drawTile(picture, gfx::pistol(), 10, 0);
    gfx::drawTile(picture, gfx::key(), 1, 31);
    gfx::drawTile(picture, gfx::bullet(), 12, 8);
    gfx::drawTile(picture, gfx::i0(), 21, 31);
    gfx::drawTile(picture, gfx::hero(), 20, 30);  // never drawn in play: no glyph
    // A cell has to match a tile in full: 255 black pixels and one red one no longer count as
    // empty.
    picture.setPixel(100, 200, 0xFFFF0000);       // one stray pixel in cell (12, 6)

    const std::string expected =
        "...........................EXIT.\n"
        "...............................K\n"
        "................................\n"
        "....##..........................\n"
        "................................\n"
        "................................\n"
        "................................\n"
        "................................\n"
        "................................\n"
        "................................\n"
        "P...............................\n"
        "................................\n"
        "......?.^.......................\n"
        "................................\n"
        "................................\n"
        "................................\n"
        "................................\n"
        "................................\n"
        "................................\n"
        "................................\n"
        "..............................?.\n"
        "...............................*\n";
    EXPECT_EQ(dump(picture), expected);
}

TEST(CellGlyph, cellsOutsideTheFieldAreUnknown) {
    const gfx::Image picture = gfx::blankPlayfield();
    EXPECT_EQ(gfx::cellGlyph(picture, 0, -1), '?');
    EXPECT_EQ(gfx::cellGlyph(picture, -1, 0), '?');
    EXPECT_EQ(gfx::cellGlyph(picture, 22, 0), '?');
    EXPECT_EQ(gfx::cellGlyph(picture, 0, 32), '?');
    // The last cell inside the field still reads as empty, which fixes the limits at exactly 22
    // rows and 32 columns.
    EXPECT_EQ(gfx::cellGlyph(picture, 21, 31), '.');
}

}  // namespace
