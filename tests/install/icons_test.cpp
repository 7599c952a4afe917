// The installed hicolor icons: the hero face enlarged by whole pixels, with
// the corners outside the disc transparent.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdlib>

#include "gfx/tiles.h"

namespace {

QImage installedIcon(int size) {
    const char* theme = std::getenv("KM_ICON_THEME_DIR");
    return QImage(QStringLiteral("%1/%2x%2/apps/org.kestrelmazes.kestrelmazes.png")
                      .arg(QString::fromLocal8Bit(theme ? theme : "."))
                      .arg(size));
}

TEST(InstalledIcons, areTheHeroFaceEnlargedCrisplyWithTransparentCorners) {
    // face() is the hero with silver corners: those pixels must be clear.
    const gfx::Image& hero = gfx::hero();
    const gfx::Image& face = gfx::face();
    const QRgb silver = qRgb(192, 192, 192);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon = installedIcon(size).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(size, size));
        const int scale = size / 16;
        int mismatches = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int fx = x / scale, fy = y / scale;
                const QRgb shown = icon.pixel(x, y);
                const bool corner = face.pixel(fx, fy) == silver;
                const bool ok =
                    corner ? qAlpha(shown) == 0 : shown == (hero.pixel(fx, fy) | 0xff000000u);
                if (!ok && ++mismatches <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << shown;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

}  // namespace
