// The pictures handed to Qt: copies, views and the window icon.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "gfx/qt/convert.h"
#include "gfx/tiles.h"

namespace {

// One pixel of every kind: opaque colours, a translucent one, a clear one.
gfx::Image sample() {
    gfx::Image image(3, 2, gfx::kYellow);
    image.setPixel(0, 0, 0xFF123456);
    image.setPixel(1, 0, 0x80FF0000);
    image.setPixel(2, 1, gfx::kTransparent);
    return image;
}

TEST(QtImage, copiesEveryPixelAsQtReadsIt) {
    const gfx::Image pixels = sample();
    for (const QImage& image : {gfx::qt::image(pixels), gfx::qt::view(pixels)}) {
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), pixels.pixel(x, y)) << x << y;
    }
    EXPECT_EQ(gfx::qt::image(pixels).format(), QImage::Format_ARGB32);
    EXPECT_EQ(gfx::qt::pixels(gfx::qt::image(pixels)), pixels);
    // Any format comes back as the same colours.
    const QImage rgb888 = gfx::qt::image(gfx::key()).convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(gfx::qt::pixels(rgb888), gfx::key());
    EXPECT_TRUE(gfx::qt::image(gfx::Image()).isNull());
}

TEST(QtImage, viewShowsThePixelsOwnBytesAndNeverWritesThem) {
    gfx::Image pixels = sample();
    const QImage view = gfx::qt::view(pixels);
    EXPECT_EQ(view.format(), QImage::Format_RGBA8888);
    EXPECT_EQ(view.constBits(), pixels.bytes());
    pixels.setPixel(0, 1, gfx::kGreen);
    EXPECT_EQ(view.pixel(0, 1), gfx::kGreen);
    QImage changed = view;
    changed.setPixel(1, 1, gfx::kRed);  // Qt copies the bytes first
    EXPECT_EQ(pixels.pixel(1, 1), gfx::kYellow);
}

TEST(WindowIcon, holdsTheSmallAndTheProgramIcon) {
    // QPixmap needs a GUI application; the offscreen platform will do.
    int argc = 1;
    char name[] = "gfx_qt_tests";
    char* argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);

    const QIcon icon = gfx::qt::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
              gfx::qt::image(gfx::iconImage(32)));
}

}  // namespace
