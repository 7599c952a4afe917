// drawTile, resetPlayfield and cellGlyph on the 512 x 352 playfield picture.

#include "gfx/playfield.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gfx/tiles.h"

namespace {

constexpr QRgb kSilver = 0xFFC0C0C0;

bool allBlack(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != 0xFF000000) return false;
    return true;
}

// A field of a colour no tile uses, so that every pixel a tile writes shows.
QImage silverField() {
    QImage picture = gfx::blankPlayfield();
    picture.fill(kSilver);
    return picture;
}

// The smallest rectangle holding every pixel that differs.
QRect changedArea(const QImage& before, const QImage& after) {
    QRect area;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) area |= QRect(x, y, 1, 1);
    return area;
}

TEST(BlankPlayfield, isAllBlackAt512By352) {
    const QImage picture = gfx::blankPlayfield();
    EXPECT_EQ(picture.size(), QSize(512, 352));
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    EXPECT_TRUE(allBlack(picture));
}

TEST(DrawTile, outsideTheFieldChangesNothing) {
    struct Place {
        const QImage& tile;
        int row;
        int col;
    };
    const Place places[] = {
        {gfx::wall(), 0, -1},      {gfx::wall(), -1, 0},
        {gfx::wall(), 22, 0},      {gfx::wall(), 0, 32},
        {gfx::wall(), -1, -1},     {gfx::gate(), 0, -4},
        {gfx::gate(), 22, 10},     {gfx::wall(), INT_MAX, 0},
        {gfx::wall(), 0, INT_MIN}, {gfx::gate(), INT_MIN, INT_MAX},
    };
    const QImage before = silverField();
    for (const Place& place : places) {
        SCOPED_TRACE(testing::Message() << "row " << place.row << " col " << place.col);
        QImage picture = before.copy();
        EXPECT_TRUE(gfx::drawTile(picture, place.tile, place.row, place.col).isEmpty());
        EXPECT_TRUE(picture == before);
    }
}

TEST(DrawTile, gateWritesExactlyItsFourCellsClippedAtTheRightEdge) {
    const QImage before = silverField();
    for (const int g : {0, 13, 28, 30}) {
        SCOPED_TRACE(testing::Message() << "gate at column " << g);
        QImage picture = before.copy();
        const QRect expected = QRect(16 * g, 0, 64, 16).intersected(picture.rect());
        EXPECT_EQ(gfx::drawTile(picture, gfx::gate(), 0, g), expected);
        // The gate's corners are black, so its whole extent differs from silver.
        EXPECT_EQ(changedArea(before, picture), expected);
        EXPECT_EQ(picture.copy(expected), gfx::gate().copy(0, 0, expected.width(), 16));
    }
}

TEST(DrawTile, isOpaqueAndTheLastCopyWins) {
    QImage picture = gfx::blankPlayfield();
    gfx::drawTile(picture, gfx::i0(), 7, 9);
    gfx::drawTile(picture, gfx::key(), 7, 9);
    EXPECT_EQ(picture.copy(144, 112, 16, 16), gfx::key());
    gfx::drawTile(picture, gfx::blsq(), 7, 9);
    EXPECT_EQ(picture, gfx::blankPlayfield());
}

TEST(DrawTile, neverReachesAPictureThatSharesThePixels) {
    const QImage backHam = gfx::blankPlayfield();
    QImage picture = backHam;  // shallow: the two share one buffer
    gfx::drawTile(picture, gfx::wall(), 0, 0);
    EXPECT_TRUE(allBlack(backHam));
    EXPECT_EQ(picture.pixel(0, 0), 0xFFFF0000);
}

TEST(ResetPlayfield, blanksThePictureAsTheFreshOneInItsOwnMemory) {
    QImage picture = gfx::blankPlayfield();
    const uchar* pixels = picture.constBits();
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        for (int col = 0; col < 32; col += 2) gfx::drawTile(picture, gfx::wall(), game + 1, col);
        gfx::drawTile(picture, gfx::gate(), 0, 28);
        gfx::resetPlayfield(picture);
        // Pixel for pixel, size and format the picture a new window starts with.
        EXPECT_EQ(picture, gfx::blankPlayfield());
        EXPECT_EQ(picture.format(), gfx::blankPlayfield().format());
        EXPECT_EQ(picture.constBits(), pixels) << "a new game must not allocate a new picture";
    }
}

TEST(ResetPlayfield, leavesAPictureThatSharesThePixelsAlone) {
    QImage picture = gfx::blankPlayfield();
    gfx::drawTile(picture, gfx::wall(), 3, 3);
    const QImage kept = picture;  // shallow: the two share one buffer
    gfx::resetPlayfield(picture);
    EXPECT_TRUE(allBlack(picture));
    EXPECT_EQ(kept.pixel(48, 48), 0xFFFF0000);
    // Drawing straight after the reset lands on the picture alone.
    gfx::drawTile(picture, gfx::i0(), 21, 31);
    EXPECT_EQ(kept.pixel(31 * 16, 21 * 16), 0xFF000000);
}

TEST(ResetPlayfield, makesAnyOtherPictureTheBlankPlayfield) {
    for (QImage picture : {QImage(), QImage(16, 16, QImage::Format_RGB888),
                           gfx::blankPlayfield().convertToFormat(QImage::Format_RGB32)}) {
        gfx::resetPlayfield(picture);
        EXPECT_EQ(picture, gfx::blankPlayfield());
        EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    }
}

// The glyphs of every cell, one line a row.
std::string dump(const QImage& picture) {
    std::string text;
    for (int row = 0; row < 22; ++row) {
        for (int col = 0; col < 32; ++col) text += gfx::cellGlyph(picture, row, col);
        text += '\n';
    }
    return text;
}

TEST(CellGlyph, readsEveryTileBackAndMarksAnythingElse) {
    QImage picture = gfx::blankPlayfield();
    gfx::drawTile(picture, gfx::gate(), 0, 27);
    gfx::drawTile(picture, gfx::wall(), 3, 4);
    gfx::drawTile(picture, gfx::wall(), 3, 5);
    gfx::drawTile(picture, gfx::pistol(), 10, 0);
    gfx::drawTile(picture, gfx::key(), 1, 31);
    gfx::drawTile(picture, gfx::bullet(), 12, 8);
    gfx::drawTile(picture, gfx::i0(), 21, 31);
    gfx::drawTile(picture, gfx::hero(), 20, 30);  // never drawn in play: no glyph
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
    // The same reading from a picture in another pixel format.
    EXPECT_EQ(dump(picture.convertToFormat(QImage::Format_ARGB32)), expected);
}

TEST(CellGlyph, cellsOutsideTheFieldAreUnknown) {
    const QImage picture = gfx::blankPlayfield();
    EXPECT_EQ(gfx::cellGlyph(picture, 0, -1), '?');
    EXPECT_EQ(gfx::cellGlyph(picture, -1, 0), '?');
    EXPECT_EQ(gfx::cellGlyph(picture, 22, 0), '?');
    EXPECT_EQ(gfx::cellGlyph(picture, 0, 32), '?');
    EXPECT_EQ(gfx::cellGlyph(picture, 21, 31), '.');
}

}  // namespace
