// The tiles against their pixel maps and colour counts.

#include "gfx/tiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <span>
#include <string>

#include "gfx/tile_maps.h"

namespace {

using gfx::kBlack, gfx::kRed, gfx::kYellow, gfx::kMagenta, gfx::kGreen, gfx::kWhite;

// A colour gets an entry when it is first met, starting from zero. Colours that do not occur have
// no entry, so comparing whole maps also catches an unexpected extra colour.
std::map<gfx::Rgb, int> colourCounts(const gfx::Image& image) {
    std::map<gfx::Rgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    return counts;
}

struct TileCase {
    const char* name;
    // Holds the function itself, so the tile is fetched inside the loop, under the trace that
    // names it.
    std::function<const gfx::Image&()> tile;
    int width;
    int height;
    std::map<gfx::Rgb, int> counts;
};

TEST(Tiles, haveTheirSizesAndExactlyTheirColourCounts) {
    // The counts of each tile add up to its area, for example 344 + 680 = 1024 = 64 x 16 for the
    // gate.
    const TileCase cases[] = {
        {"wall", gfx::wall, 16, 16, {{kRed, 256}}},
        {"blsq", gfx::blsq, 16, 16, {{kBlack, 256}}},
        {"key", gfx::key, 16, 16, {{kYellow, 72}, {kBlack, 184}}},
        {"pistol", gfx::pistol, 16, 16, {{kMagenta, 92}, {kBlack, 164}}},
        {"bullet", gfx::bullet, 16, 16, {{kWhite, 44}, {kBlack, 212}}},
        {"gate", gfx::gate, 64, 16, {{kGreen, 344}, {kBlack, 680}}},
        {"i0", gfx::i0, 16, 16, {{kRed, 72}, {kYellow, 184}}},
        {"hero", gfx::hero, 16, 16, {{kYellow, 160}, {kBlack, 96}}},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const gfx::Image& tile = c.tile();
        EXPECT_EQ(tile.width(), c.width);
        EXPECT_EQ(tile.height(), c.height);
        EXPECT_EQ(colourCounts(tile), c.counts);
    }
}

// Reads a picture back into map text, one letter a block x block square;
// '!' marks a block that is not one colour or a colour without a letter.
std::string mapText(const gfx::Image& image, int block) {
    std::string text;
    // The block size must not be zero and should divide both sides, since leftover rows and
    // columns are not read.
    for (int by = 0; by < image.height() / block; ++by) {
        for (int bx = 0; bx < image.width() / block; ++bx) {
            const gfx::Rgb rgb = image.pixel(bx * block, by * block);
            char letter = '!';
            for (const gfx::Ink& ink : gfx::kTileInks)
                if (ink.rgb == rgb) letter = ink.letter;
            // Every pixel is compared with the block's top left one. With a block of 1 that is the
            // pixel itself, so '!' can then come just from a colour without a letter.
            for (int y = 0; y < block; ++y)
                for (int x = 0; x < block; ++x)
                    if (image.pixel(bx * block + x, by * block + y) != rgb) letter = '!';
            text += letter;
        }
        text += '\n';
    }
    return text;
}

std::string joined(std::span<const std::string_view> rows) {
    std::string text;
    // The parentheses make the row go in before its line end; without them the assignments would
    // group from the right. Ending every row this way matches mapText, so a missing or short row
    // shows too.
    for (const std::string_view row : rows) (text += row) += '\n';
    return text;
}

TEST(Tiles, readBackAsTheirPixelMaps) {
    EXPECT_EQ(mapText(gfx::key(), 1), joined(gfx::kKeyMap));
    EXPECT_EQ(mapText(gfx::bullet(), 1), joined(gfx::kBulletMap));
    EXPECT_EQ(mapText(gfx::hero(), 1), joined(gfx::kHeroMap));
    EXPECT_EQ(mapText(gfx::gate(), 1), joined(gfx::kGateMap));
    // These two maps hold one letter for each 2 x 2 square, so a 16 x 16 tile reads back as 8
    // lines of 8 letters.
    EXPECT_EQ(mapText(gfx::pistol(), 2), joined(gfx::kPistolMap));
    EXPECT_EQ(mapText(gfx::i0(), 2), joined(gfx::kI0Map));
}

}  // namespace
