/*
 * Holds tiles as text, with the colours their letters stand for. imageFromMap looks each character
 * up in an ink list and paints it as one square; tiles.cpp passes the block size that brings a map
 * to 16 pixels high. A picture's width comes from its longest row and its height from the row
 * count. outsideDisc repeats the outline of the hero map as arithmetic, so the two have to change
 * together.
 */
#pragma once
// The pixel maps of the tiles: first line the top row, first character the
// left column. pistol and i0 are 8 x 8 patterns drawn in 2 x 2 blocks.

#include <algorithm>
#include <array>
#include <string_view>

#include "gfx/raster.h"

namespace gfx {

// The dot has an ink of its own, so the blank parts of a tile are painted black and, in an opaque
// copy, cover what was there. i0Swapped finds R and Y by letter, so the order here is free.
inline constexpr std::array<Ink, 7> kTileInks = {{{'.', kBlack},
                                                  {'R', kRed},
                                                  {'Y', kYellow},
                                                  {'M', kMagenta},
                                                  {'G', kGreen},
                                                  {'O', kWhite},
                                                  {'s', kSilver}}};

inline constexpr int kTileSize = 16;
// Also sets the row count of a BlockMap: 16 / 2 = 8.
inline constexpr int kBlockTileScale = 2;  // pistol and i0

using TileMap = std::array<std::string_view, kTileSize>;
using BlockMap = std::array<std::string_view, kTileSize / kBlockTileScale>;

inline constexpr BlockMap kPistolMap = {
    "M.....M.",  //
    ".MMMMMMM",  //
    "MMMM....",  //
    "MMM.M...",  //
    "MMM.....",  //
    "MMM.....",  //
    "........",  //
    "........",  //
};

inline constexpr BlockMap kI0Map = {
    "YYYYYYYY",  //
    "YRYYYYRY",  //
    "YYRYYRYY",  //
    "YYYRRYYY",  //
    "YRRRRRRY",  //
    "YYYRRYYY",  //
    "YYRYYRYY",  //
    "YRYYYYRY",  //
};

inline constexpr TileMap kKeyMap = {
    "................",  //
    "................",  //
    "..YY............",  //
    "..YY............",  //
    "YY..YY..........",  //
    "YY..YY..........",  //
    "YY..YY..........",  //
    "YY..YYYYYYYYYYYY",  //
    "YY..YYYYYYYYYYYY",  //
    "YY..YY....YY..YY",  //
    "YY..YY....YY..YY",  //
    "YY..YY........YY",  //
    "..YY..........YY",  //
    "..YY............",  //
    "................",  //
    "................",  //
};

// The shaft fills columns 7 and 8, across the edge between two 2 x 2 blocks, so an 8 x 8 pattern
// could not hold it.
inline constexpr TileMap kBulletMap = {
    "................",  //
    ".......OO.......",  //
    ".......OO.......",  //
    ".....OOOOOO.....",  //
    ".....OOOOOO.....",  //
    "...OO..OO..OO...",  //
    "...OO..OO..OO...",  //
    ".......OO.......",  //
    ".......OO.......",  //
    ".......OO.......",  //
    ".......OO.......",  //
    ".......OO.......",  //
    ".......OO.......",  //
    ".......OO.......",  //
    ".......OO.......",  //
    "................",  //
};

inline constexpr TileMap kHeroMap = {
    "....YYYYYYYY....",  //
    "....YYYYYYYY....",  //
    "..YYYYYYYYYYYY..",  //
    "..YY..YYYY..YY..",  //
    "YYYY..YYYY..YYYY",  //
    "YYYYYYYYYYYYYYYY",  //
    "YYYYYY....YYYYYY",  //
    "YYYYYY....YYYYYY",  //
    "YYYYYY....YYYYYY",  //
    "YYYYYY....YYYYYY",  //
    "YY..YYYYYYYY..YY",  //
    "YY..YYYYYYYY..YY",  //
    "..YY........YY..",  //
    "..YY........YY..",  //
    "....YYYYYYYY....",  //
    "....YYYYYYYY....",  //
};

// TileMap fixes only the number of rows. These are 64 characters long, which makes the picture
// four cells wide, one letter of the word to each 16 columns.
inline constexpr TileMap kGateMap = {
    "................................................................",  //
    "................................................................",  //
    "GGGGGGGGGGGGGG..GGGG......GGGG......GGGGGGGG......GGGGGGGGGGGG..",  //
    "GGGGGGGGGGGGGG..GGGG......GGGG......GGGGGGGG......GGGGGGGGGGGG..",  //
    "..GGGG......GG....GGGG..GGGG..........GGGG........GG..GGGG..GG..",  //
    "..GGGG..GG..GG....GGGG..GGGG..........GGGG........GG..GGGG..GG..",  //
    "..GGGG..GG..........GGGGGG............GGGG............GGGG......",  //
    "..GGGGGGGG..........GGGGGG............GGGG............GGGG......",  //
    "..GGGGGGGG..........GGGGGG............GGGG............GGGG......",  //
    "..GGGG..GG..........GGGGGG............GGGG............GGGG......",  //
    "..GGGG..GG..GG....GGGG..GGGG..........GGGG............GGGG......",  //
    "..GGGG......GG....GGGG..GGGG..........GGGG............GGGG......",  //
    "GGGGGGGGGGGGGG..GGGG......GGGG......GGGGGGGG........GGGGGGGG....",  //
    "GGGGGGGGGGGGGG..GGGG......GGGG......GGGGGGGG........GGGGGGGG....",  //
    "................................................................",  //
    "................................................................",  //
};

// The black pixels of hero outside its disc: silver in face, transparent in
// the icons.
constexpr bool outsideDisc(int x, int y) {
    // Distances to the nearer edge fold the four corners into one, so a single test serves them
    // all.
    const int fromEdgeY = std::min(y, kTileSize - 1 - y);
    const int fromEdgeX = std::min(x, kTileSize - 1 - x);
    // Each corner has 2 rows of 4 pixels and 2 rows of 2, 12 in all and 48 for the tile. Pixel
    // (13, 1) is 2 and 1 from its edges and counts; (4, 0) does not, nor do the black eyes and
    // mouth.
    return (fromEdgeY < 2 && fromEdgeX < 4) || (fromEdgeY < 4 && fromEdgeX < 2);
}

}  // namespace gfx
