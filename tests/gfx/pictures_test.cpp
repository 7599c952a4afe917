// The pictures of the secondary windows and the icons.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <string_view>

#include "gfx/tiles.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kSilver = 0xFFC0C0C0;

// The hero's black pixels outside the disc, listed as the rows give them.
bool isCorner(int x, int y) {
    const bool wideRow = y <= 1 || y >= 14;
    const bool narrowRow = (y >= 2 && y <= 3) || (y >= 12 && y <= 13);
    return (wideRow && (x <= 3 || x >= 12)) || (narrowRow && (x <= 1 || x >= 14));
}

TEST(Face, isTheHeroWithTheFortyEightCornerPixelsSilver) {
    const QImage& face = gfx::face();
    const QImage& hero = gfx::hero();
    ASSERT_EQ(face.size(), QSize(16, 16));
    EXPECT_EQ(face.format(), QImage::Format_RGB888);
    int silver = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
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
QImage swappedI0() {
    QImage tile = gfx::i0().copy();
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, tile.pixel(x, y) == kRed ? kYellow : kRed);
    return tile;
}

TEST(VictoryPicture, isAFrameOfDeathMarksOnSilver) {
    const QImage& picture = gfx::victoryPicture();
    ASSERT_EQ(picture.size(), QSize(428, 189));
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);

    // Two A tiles side by side at positions 15 and 16 of the long sides.
    constexpr std::string_view kAcross = "ABABABABABABABAABABABABABA";
    constexpr std::string_view kDown = "ABABABABABA";
    const QImage a = gfx::i0();
    const QImage b = swappedI0();
    QImage expected(picture.size(), QImage::Format_RGB888);
    expected.fill(kSilver);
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
    QRect framed;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != kSilver) framed |= QRect(x, y, 1, 1);
    EXPECT_EQ(framed, QRect(QPoint(5, 4), QPoint(420, 179)));
}

TEST(AboutPicture, fillsTheAboutBoxOpaquely) {
    const QImage& picture = gfx::aboutPicture();
    EXPECT_EQ(picture.size(), QSize(150, 199));
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
}

TEST(IconImage, isTheHeroEnlargedByWholePixelsWithTransparentCorners) {
    const QImage& hero = gfx::hero();
    for (const int size : {16, 32, 48}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        const QImage icon = gfx::iconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        const int scale = size / 16;
        int transparent = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (isCorner(x / scale, y / scale)) {
                    EXPECT_EQ(qAlpha(pixel), 0);
                    ++transparent;
                } else {
                    ASSERT_EQ(pixel, hero.pixel(x / scale, y / scale)) << x << "," << y;
                }
            }
        EXPECT_EQ(transparent, 48 * scale * scale);
    }
}

TEST(WindowIcon, holdsTheSmallAndTheProgramIcon) {
    // QPixmap needs a GUI application; the offscreen platform will do.
    int argc = 1;
    char name[] = "gfx_tests";
    char* argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);

    const QIcon icon = gfx::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
              gfx::iconImage(32));
}

}  // namespace
