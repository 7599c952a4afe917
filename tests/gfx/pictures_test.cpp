// The pictures of the secondary windows and the icons.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "gfx/tiles.h"

namespace {

using gfx::kBlack, gfx::kRed, gfx::kYellow, gfx::kSilver;

// The hero's black pixels outside the disc, listed as the rows give them.
bool isCorner(int x, int y) {
    // Four wide rows give 8 pixels each and four narrow rows 4 each: 32 + 16 = 48.
    const bool wideRow = y <= 1 || y >= 14;
    const bool narrowRow = (y >= 2 && y <= 3) || (y >= 12 && y <= 13);
    return (wideRow && (x <= 3 || x >= 12)) || (narrowRow && (x <= 1 || x >= 14));
}

TEST(Face, isTheHeroWithTheFortyEightCornerPixelsSilver) {
    const gfx::Image& face = gfx::face();
    const gfx::Image& hero = gfx::hero();
    ASSERT_EQ(face.rect(), (gfx::Rect{0, 0, 16, 16}));
    int silver = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            // Blackness alone cannot pick out the corners, because the hero also has black pixels
            // inside the disc. The position decides, and those inner pixels must stay black in the
            // face.
            if (isCorner(x, y)) {
                EXPECT_EQ(hero.pixel(x, y), kBlack);
                EXPECT_EQ(face.pixel(x, y), kSilver);
                ++silver;
            } else {
                EXPECT_EQ(face.pixel(x, y), hero.pixel(x, y));
            }
        }
    EXPECT_EQ(silver, 48);
}

// i0 with red and yellow exchanged.
gfx::Image swappedI0() {
    gfx::Image tile = gfx::i0();
    // Whatever is not red becomes red, which is a true exchange only while the tile holds no third
    // colour.
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, tile.pixel(x, y) == kRed ? kYellow : kRed);
    return tile;
}

TEST(VictoryPicture, isAFrameOfDeathMarksOnSilver) {
    const gfx::Image& picture = gfx::victoryPicture();
    ASSERT_EQ(picture.rect(), (gfx::Rect{0, 0, 428, 189}));

    // Two A tiles side by side at positions 15 and 16 of the long sides.
    constexpr std::string_view kAcross = "ABABABABABABABAABABABABABA";
    // Both strings begin and end with A, so the corner cells, which are placed once by the rows
    // and once by the columns, get the same tile each time.
    constexpr std::string_view kDown = "ABABABABABA";
    const gfx::Image& a = gfx::i0();
    const gfx::Image b = swappedI0();
    gfx::Image expected(picture.width(), picture.height(), kSilver);
    const auto place = [&](int col, int row, char which) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                expected.setPixel(5 + col * 16 + x, 4 + row * 16 + y,
                                  (which == 'A' ? a : b).pixel(x, y));
    };
    for (int col = 0; col < static_cast<int>(kAcross.size()); ++col) {
        place(col, 0, kAcross[col]);
        place(col, static_cast<int>(kDown.size()) - 1, kAcross[col]);
    }
    for (int row = 0; row < static_cast<int>(kDown.size()); ++row) {
        place(0, row, kDown[row]);
        place(static_cast<int>(kAcross.size()) - 1, row, kDown[row]);
    }
    EXPECT_EQ(picture, expected);

    // The frame's extent, read from the picture itself.
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    // This works because neither tile contains silver, so the outermost frame pixels all count.
    // The limits are inclusive, hence the + 1 below: columns 5 to 420 make a width of 416.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != kSilver) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ((gfx::Rect{left, top, right - left + 1, bottom - top + 1}),
              (gfx::Rect{5, 4, 416, 176}));
}

TEST(AboutPicture, fillsTheAboutBoxOpaquely) {
    const gfx::Image& picture = gfx::aboutPicture();
    EXPECT_EQ(picture.rect(), (gfx::Rect{0, 0, 150, 199}));
    int translucent = 0;
    // The shift binds tighter than the comparison, and the comparison tighter than the +=, so each
    // pixel whose alpha is not 0xFF adds one.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) translucent += picture.pixel(x, y) >> 24 != 0xFF;
    EXPECT_EQ(translucent, 0);
}

TEST(IconImage, isTheHeroEnlargedByWholePixelsWithTransparentCorners) {
    const gfx::Image& hero = gfx::hero();
    // Each size must be a multiple of 16, since the scale below is an integer division; these give
    // 1, 2 and 3.
    for (const int size : {16, 32, 48}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        const gfx::Image icon = gfx::iconImage(size);
        ASSERT_EQ(icon.rect(), (gfx::Rect{0, 0, size, size}));
        const int scale = size / 16;
        int transparent = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const gfx::Rgb pixel = icon.pixel(x, y);
                // Dividing maps each scale x scale block back to one hero pixel. At size 48, icon
                // pixel (47, 5) comes from hero pixel (15, 1), a corner.
                if (isCorner(x / scale, y / scale)) {
                    // Just the alpha is checked here, so the colour bits of a transparent corner
                    // are left open.
                    EXPECT_EQ(pixel >> 24, 0u);
                    ++transparent;
                } else {
                    // The assertion ends the test at the first wrong pixel, where a wrong scale
                    // could otherwise report up to 2304 of them at size 48.
                    ASSERT_EQ(pixel, hero.pixel(x / scale, y / scale)) << x << "," << y;
                }
            }
        // Each hero corner pixel becomes scale squared icon pixels: 48, 192 and 432.
        EXPECT_EQ(transparent, 48 * scale * scale);
    }
}

}  // namespace
