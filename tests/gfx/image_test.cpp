// gfx::Image: the byte layout the front ends show without converting, and
// the rectangles the pictures are drawn with.

#include "gfx/image.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Pins down how a picture stores, compares, fills and cuts out pixels, and how rectangles do their
// arithmetic. Pixel values are packed with alpha in the top byte, while memory holds red first and
// alpha last, so the first test reads both views. The later picture tests rely on equality
// covering size as well as content, and cutting out relies on the same clipping that the rectangle
// test works through.
TEST(Image, keepsEachPixelAsRedGreenBlueAlphaBytesRowAfterRow) {
    gfx::Image image(3, 2, gfx::kSilver);
    image.setPixel(2, 1, 0x80123456);
    EXPECT_EQ(image.pixel(2, 1), 0x80123456u);
    EXPECT_EQ(image.pixel(1, 1), gfx::kSilver);
    EXPECT_EQ(image.bytesPerLine(), 12);
    const std::uint8_t* last = image.row(1) + 2 * gfx::Image::kBytesPerPixel;
    EXPECT_EQ((std::array{last[0], last[1], last[2], last[3]}),
              (std::array<std::uint8_t, 4>{0x12, 0x34, 0x56, 0x80}));
    EXPECT_EQ(image.bytes()[0], 0xC0);
    EXPECT_EQ(image.bytes()[3], 0xFF);
}

TEST(Image, withoutAreaIsNullAndEqualOnlyToTheSameSizeAndPixels) {
    // A zero or negative side gives the same value as a default image; the rejected sizes do not
    // take part in the comparison.
    for (const auto& [width, height] : {std::pair{0, 5}, {5, 0}, {-1, 4}, {4, -1}}) {
        const gfx::Image image(width, height);
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(image, gfx::Image());
    }
    // Six black pixels either way: the shapes still differ.
    EXPECT_NE(gfx::Image(2, 3), gfx::Image(3, 2));
    gfx::Image changed(2, 3);
    changed.setPixel(1, 2, gfx::kRed);
    EXPECT_NE(changed, gfx::Image(2, 3));
    changed.fill(gfx::kBlack);
    EXPECT_EQ(changed, gfx::Image(2, 3));
}

TEST(Image, copiesThePartInsideTheAreaClipped) {
    gfx::Image image(4, 3, gfx::kBlack);
    image.setPixel(3, 2, gfx::kRed);
    // Columns 2 to 3 and rows 1 to 2 remain, so source pixel (3, 2) lands at (1, 1).
    const gfx::Image corner = image.copy({2, 1, 5, 5});
    ASSERT_EQ(corner.rect(), (gfx::Rect{0, 0, 2, 2}));
    EXPECT_EQ(corner.pixel(1, 1), gfx::kRed);
    EXPECT_EQ(corner.pixel(0, 0), gfx::kBlack);
    EXPECT_TRUE(image.copy({4, 0, 2, 2}).isNull());
    EXPECT_EQ(image.copy(image.rect()), image);
}

TEST(Rect, intersectsAndAdjustsAsItsEdgesSay) {
    const gfx::Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.right(), 39);
    EXPECT_EQ(r.bottom(), 59);
    // Edges are inclusive: (10 + 39) / 2 rounds down to 24, and (20 + 59) / 2 to 39.
    EXPECT_EQ(r.center(), (gfx::Point{24, 39}));
    EXPECT_EQ(r.adjusted(1, 2, -3, -4), (gfx::Rect{11, 22, 26, 34}));
    EXPECT_EQ(r.intersected({35, 50, 100, 100}), (gfx::Rect{35, 50, 5, 10}));
    EXPECT_TRUE(r.intersected({40, 20, 5, 5}).isEmpty());  // touching is not overlapping
    EXPECT_TRUE(r.adjusted(0, 0, 0, -40).isEmpty());
}

}  // namespace
