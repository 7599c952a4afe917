#include "gfx/tiles.h"

#include <QPixmap>
#include <algorithm>
#include <array>

#include "gfx/raster.h"
#include "gfx/tile_maps.h"

namespace gfx {

namespace {

QImage solidTile(QRgb rgb) {
    QImage image(kTileSize, kTileSize, QImage::Format_RGB888);
    image.fill(rgb);
    return image;
}

// The hero with the pixels outside its disc in another colour.
QImage heroWithCorners(QImage::Format format, QRgb corner) {
    QImage image = hero().convertToFormat(format);
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x)
            if (outsideDisc(x, y)) image.setPixel(x, y, corner);
    return image;
}

// The death mark with red and yellow exchanged: red ground, yellow star.
const QImage& i0Swapped() {
    static const QImage image = [] {
        std::array<Ink, kTileInks.size()> inks = kTileInks;
        for (Ink& ink : inks) {
            if (ink.letter == 'R')
                ink.rgb = kYellow;
            else if (ink.letter == 'Y')
                ink.rgb = kRed;
        }
        return imageFromMap(kI0Map, inks, kBlockTileScale);
    }();
    return image;
}

// Whether tile `index` of a side reads A (i0) rather than B (i0 swapped).
// The top and bottom rows have two A tiles side by side at positions 15 and
// 16, as in the original.
bool frameTileIsA(int index, bool alongRow) {
    constexpr int kPatternShiftsAt = 15;
    return alongRow && index >= kPatternShiftsAt ? index % 2 == 1 : index % 2 == 0;
}

}  // namespace

const QImage& wall() {
    static const QImage image = solidTile(kRed);
    return image;
}

const QImage& blsq() {
    static const QImage image = solidTile(kBlack);
    return image;
}

const QImage& key() {
    static const QImage image = imageFromMap(kKeyMap, kTileInks);
    return image;
}

const QImage& pistol() {
    static const QImage image = imageFromMap(kPistolMap, kTileInks, kBlockTileScale);
    return image;
}

const QImage& bullet() {
    static const QImage image = imageFromMap(kBulletMap, kTileInks);
    return image;
}

const QImage& gate() {
    static const QImage image = imageFromMap(kGateMap, kTileInks);
    return image;
}

const QImage& i0() {
    static const QImage image = imageFromMap(kI0Map, kTileInks, kBlockTileScale);
    return image;
}

const QImage& hero() {
    static const QImage image = imageFromMap(kHeroMap, kTileInks);
    return image;
}

const QImage& face() {
    static const QImage image = heroWithCorners(QImage::Format_RGB888, kSilver);
    return image;
}

const QImage& victoryPicture() {
    static const QImage image = [] {
        constexpr int kTilesAcross = 26;
        constexpr int kTilesDown = 11;
        constexpr QPoint kOrigin{5, 4};
        QImage picture(428, 189, QImage::Format_RGB888);
        picture.fill(kSilver);
        const auto place = [&](int row, int col, bool isA) {
            copyOpaque(picture, isA ? i0() : i0Swapped(),
                       kOrigin + QPoint(col * kTileSize, row * kTileSize));
        };
        for (int col = 0; col < kTilesAcross; ++col) {
            place(0, col, frameTileIsA(col, true));
            place(kTilesDown - 1, col, frameTileIsA(col, true));
        }
        for (int row = 1; row < kTilesDown - 1; ++row) {
            place(row, 0, frameTileIsA(row, false));
            place(row, kTilesAcross - 1, frameTileIsA(row, false));
        }
        return picture;
    }();
    return image;
}

QImage iconImage(int size) {
    constexpr QRgb kTransparent = 0;
    return enlarged(heroWithCorners(QImage::Format_ARGB32, kTransparent),
                    std::max(1, size / kTileSize));
}

QIcon windowIcon() {
    // The sizes a title bar and a task bar take; every one is made and sent
    // to the display when the window is. Launchers take the installed icons.
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}

}  // namespace gfx
