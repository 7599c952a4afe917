#include "gfx/tiles.h"

#include <algorithm>
#include <array>

#include "gfx/raster.h"
#include "gfx/tile_maps.h"

namespace gfx {

namespace {

Image solidTile(Rgb rgb) {
    return Image(kTileSize, kTileSize, rgb);
}

// The hero with the pixels outside its disc in another colour.
Image heroWithCorners(Rgb corner) {
    Image image = hero();
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x)
            if (outsideDisc(x, y)) image.setPixel(x, y, corner);
    return image;
}

// The death mark with red and yellow exchanged: red ground, yellow star.
const Image& i0Swapped() {
    static const Image image = [] {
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

const Image& wall() {
    static const Image image = solidTile(kRed);
    return image;
}

const Image& blsq() {
    static const Image image = solidTile(kBlack);
    return image;
}

const Image& key() {
    static const Image image = imageFromMap(kKeyMap, kTileInks);
    return image;
}

const Image& pistol() {
    static const Image image = imageFromMap(kPistolMap, kTileInks, kBlockTileScale);
    return image;
}

const Image& bullet() {
    static const Image image = imageFromMap(kBulletMap, kTileInks);
    return image;
}

const Image& gate() {
    static const Image image = imageFromMap(kGateMap, kTileInks);
    return image;
}

const Image& i0() {
    static const Image image = imageFromMap(kI0Map, kTileInks, kBlockTileScale);
    return image;
}

const Image& hero() {
    static const Image image = imageFromMap(kHeroMap, kTileInks);
    return image;
}

const Image& face() {
    static const Image image = heroWithCorners(kSilver);
    return image;
}

const Image& victoryPicture() {
    static const Image image = [] {
        constexpr int kTilesAcross = 26;
        constexpr int kTilesDown = 11;
        constexpr Point kOrigin{5, 4};
        Image picture(428, 189, kSilver);
        const auto place = [&](int row, int col, bool isA) {
            copyOpaque(picture, isA ? i0() : i0Swapped(),
                       kOrigin + Point{col * kTileSize, row * kTileSize});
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

Image iconImage(int size) {
    return enlarged(heroWithCorners(kTransparent), std::max(1, size / kTileSize));
}

}  // namespace gfx
