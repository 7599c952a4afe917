// The about box's picture: a Kestrel-48 on a desk in front of a tiled wall,
// with a shelf of flasks and a kestrel above it. Drawn once from flat fills
// and small pixel maps in one limited palette.

#include <array>
#include <cmath>
#include <string_view>

#include "gfx/raster.h"
#include "gfx/tile_maps.h"
#include "gfx/tiles.h"

namespace gfx {

namespace {

constexpr int kWidth = 150;
constexpr int kHeight = 199;

// The palette; the letters are those of the maps below.
constexpr std::array<Ink, 31> kInks = {{
    {'t', 0xFF9EB8C4},  // wall tile
    {'h', 0xFFC4D8E0},  // tile, lit edge
    {'u', 0xFF7C96A6},  // tile, shaded edge
    {'j', 0xFF566676},  // grout
    {'W', 0xFFBE844E},  // wood, light
    {'w', 0xFF966036},  // wood
    {'d', 0xFF683E22},  // wood, dark
    {'D', 0xFF422616},  // wood, deepest
    {'k', 0xFF16141C},  // near black
    {'c', 0xFF2E2E36},  // charcoal
    {'g', 0xFF585862},  // grey
    {'G', 0xFF9696A0},  // light grey
    {'O', 0xFFF0F0F0},  // white
    {'e', 0xFFD6C8A4},  // beige
    {'E', 0xFFA89A7A},  // beige, shaded
    {'b', 0xFFECE2C4},  // beige, lit
    {'l', 0xFFD6EEF6},  // glass
    {'q', 0xFFB4D2DE},  // glass, seen through
    {'v', 0xFF46C85A},  // green liquid
    {'V', 0xFF96F096},  // green liquid, lit
    {'m', 0xFFD232BE},  // magenta liquid
    {'M', 0xFFFA8CEB},  // magenta liquid, lit
    {'y', 0xFFF0B428},  // amber liquid
    {'Y', 0xFFFFE178},  // amber liquid, lit
    {'n', 0xFF3CBEDC},  // cyan
    {'r', 0xFFDC2828},  // red
    {'f', 0xFFC4602C},  // kestrel, rufous
    {'F', 0xFF8C3E1E},  // kestrel, dark rufous
    {'i', 0xFF65708E},  // kestrel, blue-grey
    {'p', 0xFFF0DEB4},  // kestrel, cream
    {'x', 0xFFF0C828},  // kestrel, yellow
}};

Rgb ink(char letter) {
    for (const Ink& entry : kInks)
        if (entry.letter == letter) return entry.rgb;
    return kBlack;
}

void fill(Image& image, int x, int y, int w, int h, char letter) {
    fillRect(image, Rect{x, y, w, h}, ink(letter));
}

void paint(Image& image, std::span<const std::string_view> map, int x, int y) {
    paintMap(image, map, {x, y}, kInks);
}

// A filled box with its corners rounded off by one pixel, lit along the top
// and left, shaded along the bottom and right.
void box(Image& image, const Rect& area, char body, char lit, char shade) {
    fillRect(image, area.adjusted(1, 0, -1, 0), ink(body));
    fillRect(image, area.adjusted(0, 1, 0, -1), ink(body));
    fillRect(image, Rect{area.left() + 1, area.top(), area.width - 2, 1}, ink(lit));
    fillRect(image, Rect{area.left(), area.top() + 1, 1, area.height - 2}, ink(lit));
    fillRect(image, Rect{area.left() + 1, area.bottom(), area.width - 2, 1}, ink(shade));
    fillRect(image, Rect{area.right(), area.top() + 1, 1, area.height - 2}, ink(shade));
}

// Three quarters of each of red, green and blue.
Rgb darker(Rgb rgb) {
    const auto part = [rgb](int shift) { return ((rgb >> shift & 0xFF) * 3 / 4) << shift; };
    return kBlack | part(16) | part(8) | part(0);
}

void darken(Image& image, const Rect& area) {
    const Rect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const Rgb rgb = image.pixel(x, y);
            image.setPixel(x, y, darker(rgb));
        }
}

void tiledWall(Image& image, int height) {
    constexpr int kPitch = 15;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int tx = x % kPitch;
            const int ty = y % kPitch;
            char letter = 't';
            if (tx == kPitch - 1 || ty == kPitch - 1)
                letter = 'j';
            else if (tx == 0 || ty == 0)
                letter = 'h';
            else if (tx == kPitch - 2 || ty == kPitch - 2)
                letter = 'u';
            image.setPixel(x, y, ink(letter));
        }
}

// --- The shelf and what stands on it ---------------------------------------

constexpr std::array<std::string_view, 27> kConicalFlask = {
    "     llllll     ",  //
    "      lqql      ",  //
    "      lqql      ",  //
    "      lqql      ",  //
    "      lqql      ",  //
    "      lqql      ",  //
    "      lqql      ",  //
    "     lqOqql     ",  //
    "     lqOqql     ",  //
    "    lqOqqqql    ",  //
    "    lqOqqqql    ",  //
    "   lqOqqqqqql   ",  //
    "   lVVVVVVVVl   ",  //
    "  lvVvvvvvvvvl  ",  //
    "  lvVvvvvvvvvl  ",  //
    " lvvVvvvvvvvvvl ",  //
    " lvvvvvvvvvvvvl ",  //
    " lvvvvvvvvvvvvl ",  //
    "lvvvvvvvvvvvvvvl",  //
    "lvvvvvvvvvvvvvvl",  //
    "lvvvvvvvvvvvvvvl",  //
    "lvvvvvvvvvvvvvvl",  //
    "lvvvvvvvvvvvvvvl",  //
    "lvvvvvvvvvvvvvvl",  //
    "lvvvvvvvvvvvvvvl",  //
    "lvvvvvvvvvvvvvvl",  //
    " llllllllllllll ",  //
};

// A round-bottomed flask: a neck on a disc, half full, on a cork ring.
void roundFlask(Image& image, int centreX, int bottom) {
    constexpr int kRadius = 8;
    const int centreY = bottom - 2 - kRadius;
    const int neckTop = centreY - kRadius - 9;
    fill(image, centreX - 3, neckTop, 6, 1, 'l');
    fill(image, centreX - 2, neckTop + 1, 1, 10, 'l');
    fill(image, centreX + 1, neckTop + 1, 1, 10, 'l');
    fill(image, centreX - 1, neckTop + 1, 2, 10, 'q');
    for (int y = centreY - kRadius; y <= centreY + kRadius; ++y)
        for (int x = centreX - kRadius; x <= centreX + kRadius; ++x) {
            const double d = std::hypot(x - centreX + 0.5, y - centreY + 0.5);
            if (d > kRadius) continue;
            char letter = 'q';
            if (d > kRadius - 1.2)
                letter = 'l';
            else if (y == centreY - 1)
                letter = 'M';
            else if (y > centreY - 1)
                letter = 'm';
            if (letter != 'l' && x == centreX - 5 && y < centreY + 3) letter = 'O';
            image.setPixel(x, y, ink(letter));
        }
    fill(image, centreX - 5, bottom - 2, 10, 2, 'd');
    fill(image, centreX - 4, bottom - 2, 8, 1, 'w');
}

// A rack of test tubes, each filled to its own level.
void testTubes(Image& image, int left, int bottom) {
    constexpr int kTubes = 3;
    constexpr int kPitch = 8;
    constexpr int kTubeHeight = 24;
    const std::array<char, kTubes> liquids = {'y', 'n', 'r'};
    const std::array<int, kTubes> levels = {10, 15, 7};
    for (int i = 0; i < kTubes; ++i) {
        const int x = left + 3 + i * kPitch;
        const int top = bottom - kTubeHeight - 2;
        fill(image, x - 1, top, 6, 1, 'l');
        fill(image, x, top + 1, 1, kTubeHeight - 2, 'l');
        fill(image, x + 3, top + 1, 1, kTubeHeight - 2, 'l');
        fill(image, x + 1, top + 1, 2, kTubeHeight - 2, 'q');
        fill(image, x + 1, top + kTubeHeight - 1 - levels[i], 2, levels[i], liquids[i]);
        fill(image, x + 1, top + kTubeHeight - 1, 2, 1, 'l');
        image.setPixel(x + 1, top + 3, ink('O'));
    }
    // The rack: a top bar with holes and two feet.
    const int width = kTubes * kPitch + 4;
    fill(image, left, bottom - 12, width, 3, 'w');
    fill(image, left, bottom - 12, width, 1, 'W');
    for (int i = 0; i < kTubes; ++i) fill(image, left + 3 + i * kPitch, bottom - 11, 4, 1, 'd');
    fill(image, left, bottom - 9, 2, 9, 'd');
    fill(image, left + width - 2, bottom - 9, 2, 9, 'd');
    fill(image, left, bottom - 2, width, 2, 'w');
}

constexpr std::array<std::string_view, 20> kBottle = {
    "    dddd    ",  //
    "    wwww    ",  //
    "    lddl    ",  //
    "    lqql    ",  //
    "   llqqll   ",  //
    " llqqqqqqll ",  //
    "lqOqqqqqqqql",  //
    "lqOYYYYYYYYl",  //
    "lyOyyyyyyyyl",  //
    "lyOyyyyyyyyl",  //
    "lyyyOOOOOyyl",  //
    "lyyyOkkkOyyl",  //
    "lyyyOkkkOyyl",  //
    "lyyyOOOOOyyl",  //
    "lyyyyyyyyyyl",  //
    "lyyyyyyyyyyl",  //
    "lyyyyyyyyyyl",  //
    "lyyyyyyyyyyl",  //
    "lyyyyyyyyyyl",  //
    " llllllllll ",  //
};

// A male kestrel perched side on, facing left, its tail over the shelf's edge.
constexpr std::array<std::string_view, 31> kKestrel = {
    "     iiiiii         ",  //
    "    iiiiiiii        ",  //
    "   iiixxiiiii       ",  //
    "   iixkkxiiiii      ",  //
    " xxiixkkxiiiif      ",  //
    "ikxpppxxpiiifff     ",  //
    "kk ppkpppiffff      ",  //
    "   ppkppppffkff     ",  //
    "   ppkpppfffffff    ",  //
    "  ppppFppffkfffkf   ",  //
    "  pFpppppfffffffff  ",  //
    "  ppppFpFffkfffkff  ",  //
    "  pppFppfffffffffcc ",  //
    "  pFpppFpffkfffffcc ",  //
    "  ppppppFffffffkccc ",  //
    "  pFppFppfffkfffccc ",  //
    "   pppppfffffffcccc ",  //
    "   pFppFpffkfffcccc ",  //
    "    pppppffffcccci  ",  //
    "    ppFpppffcccciii ",  //
    "     ppppppfcciiii  ",  //
    "      pppp  iiiiii  ",  //
    "      x xx  iiiiii  ",  //
    "     xxxxxx  iiiii  ",  //
    "             iiiiii ",  //
    "             iiiiii ",  //
    "              iiiii ",  //
    "              kkkkk ",  //
    "              kkkkk ",  //
    "              OOOOO ",  //
    "               OOO  ",  //
};

void shelf(Image& image) {
    constexpr int kTop = 46;  // things on the shelf stand on the row above
    constexpr int kLeft = 6;
    constexpr int kRight = 143;
    paint(image, kConicalFlask, 10, kTop - static_cast<int>(kConicalFlask.size()));
    roundFlask(image, 40, kTop);
    testTubes(image, 52, kTop);
    paint(image, kBottle, 84, kTop - static_cast<int>(kBottle.size()));

    darken(image, Rect{kLeft + 2, kTop + 5, kRight - kLeft - 1, 3});
    for (const int bracket : {kLeft + 12, kRight - 40})
        for (int i = 0; i < 8; ++i) {
            fill(image, bracket, kTop + 5 + i, 8 - i, 1, 'd');
            fill(image, bracket + 8 - i, kTop + 5 + i, 1, 1, 'D');
        }
    fill(image, kLeft, kTop, kRight - kLeft + 1, 1, 'W');
    fill(image, kLeft, kTop + 1, kRight - kLeft + 1, 3, 'w');
    fill(image, kLeft, kTop + 4, kRight - kLeft + 1, 1, 'd');
    // The bird comes last: its tail hangs over the plank.
    paint(image, kKestrel, 114, kTop - 24);
}

// --- The wall below the shelf ----------------------------------------------

// The game's hero, framed.
void portrait(Image& image) {
    constexpr Point kAt{8, 66};
    constexpr int kScale = 2;
    const Rect inner{kAt.x, kAt.y, kTileSize * kScale, kTileSize * kScale};
    fillRect(image, inner.adjusted(-3, -3, 3, 3), ink('D'));
    fillRect(image, inner.adjusted(-2, -2, 2, 2), ink('w'));
    fillRect(image, inner.adjusted(-2, -2, 2, -inner.height - 1), ink('W'));
    fillRect(image, inner.adjusted(-1, -1, 1, 1), ink('d'));
    copyOpaque(image, enlarged(hero(), kScale), kAt);
    // The cord and its nail.
    const int nailX = inner.center().x;
    for (int i = 1; i <= 8; ++i) {
        image.setPixel(nailX - i * 2, kAt.y - 12 + i, ink('k'));
        image.setPixel(nailX + 1 + i * 2, kAt.y - 12 + i, ink('k'));
    }
    fill(image, nailX, kAt.y - 13, 2, 2, 'G');
}

void clock(Image& image) {
    constexpr int kCentreX = 128;
    constexpr int kCentreY = 82;
    constexpr double kRadius = 12;
    for (int y = kCentreY - 13; y <= kCentreY + 13; ++y)
        for (int x = kCentreX - 13; x <= kCentreX + 13; ++x) {
            const double d = std::hypot(x - kCentreX, y - kCentreY);
            if (d <= kRadius - 2)
                image.setPixel(x, y, ink('O'));
            else if (d <= kRadius)
                image.setPixel(x, y, ink(y < kCentreY ? 'g' : 'c'));
        }
    for (const auto& [dx, dy] : {std::pair{0, -8}, {8, 0}, {0, 8}, {-8, 0}})
        image.setPixel(kCentreX + dx, kCentreY + dy, ink('g'));
    fill(image, kCentreX, kCentreY - 7, 1, 7, 'k');  // twelve o'clock...
    fill(image, kCentreX + 1, kCentreY, 5, 1, 'k');  // ...and a quarter past
    image.setPixel(kCentreX, kCentreY, ink('r'));
}

// --- The Kestrel-48 and its monitor -----------------------------------------

// A game in progress, one cell to a 2 x 2 block.
void screenGame(Image& image, const Rect& screen) {
    fillRect(image, screen, kBlack);
    const auto cell = [&](int col, int row, int cells, Rgb rgb) {
        fillRect(image, Rect{screen.left() + 1 + col * 2, screen.top() + 2 + row * 2, cells * 2, 2},
                 rgb);
    };
    constexpr std::array<std::pair<int, int>, 22> kWallPairs = {{
        {2, 2},   {8, 3},   {15, 2}, {20, 4}, {4, 6},   {11, 6},  {17, 7},  {1, 9},
        {7, 10},  {13, 10}, {21, 9}, {3, 13}, {9, 14},  {16, 13}, {19, 16}, {5, 17},
        {12, 17}, {22, 12}, {1, 16}, {10, 1}, {14, 15}, {18, 1},
    }};
    for (const auto& [col, row] : kWallPairs) cell(col, row, 2, kRed);
    cell(9, 0, 4, kGreen);
    cell(6, 8, 1, kMagenta);
    cell(18, 11, 1, kYellow);
    cell(22, 17, 1, kYellow);
    // The glass bulges and catches the room's light.
    for (const int y : {screen.top(), screen.bottom()})
        for (const int x : {screen.left(), screen.right()}) image.setPixel(x, y, ink('c'));
    fill(image, screen.left() + 2, screen.top() + 1, 4, 1, 'g');
    fill(image, screen.left() + 1, screen.top() + 2, 1, 3, 'g');
}

void monitor(Image& image) {
    const Rect body{44, 58, 62, 56};
    box(image, body, 'e', 'b', 'E');
    darken(image, Rect{body.right() + 1, body.top() + 3, 3, body.height - 3});
    const Rect bezel{49, 62, 52, 42};
    fillRect(image, bezel, ink('E'));
    fillRect(image, bezel.adjusted(1, 1, 0, 0), ink('b'));
    fillRect(image, bezel.adjusted(1, 1, -1, -1), ink('c'));
    screenGame(image, bezel.adjusted(2, 2, -2, -2));
    // Controls under the screen: two knobs and the power lamp.
    for (const int x : {52, 58}) {
        fill(image, x, 106, 4, 4, 'g');
        fill(image, x, 106, 3, 1, 'G');
    }
    fill(image, 64, 107, 20, 1, 'E');
    fill(image, 64, 109, 20, 1, 'E');
    fill(image, 96, 107, 3, 2, 'v');
}

constexpr std::array<std::string_view, 5> kFontRows = {
    // K   E   S   T   R   L   -   4   8
    "k.k kkk .kk kkk kk. k.. ... k.k kkk",  //
    "k.k k.. k.. .k. k.k k.. ... k.k k.k",  //
    "kk. kk. .k. .k. kk. k.. kkk kkk kkk",  //
    "k.k k.. ..k .k. k.k k.. ... ..k k.k",  //
    "k.k kkk kk. .k. k.k kkk ... ..k kkk",  //
};

// Writes text in a 3 x 5 pixel font that knows the machine's name.
void label(Image& image, std::string_view text, Point at, Rgb rgb) {
    constexpr std::string_view kGlyphs = "KESTRL-48";
    for (const char letter : text) {
        const auto glyph = kGlyphs.find(letter);
        if (glyph == std::string_view::npos) continue;
        for (int y = 0; y < static_cast<int>(kFontRows.size()); ++y)
            for (int x = 0; x < 3; ++x)
                if (kFontRows[y][glyph * 4 + x] == 'k') image.setPixel(at.x + x, at.y + y, rgb);
        at.x += 4;
    }
}

void computer(Image& image) {
    const Rect body{28, 113, 94, 20};
    darken(image, Rect{body.left() + 2, body.bottom() + 5, body.width, 2});
    box(image, body, 'c', 'g', 'k');
    label(image, "KESTREL-48", {33, 115}, ink('G'));
    // The stripe of colours across the corner.
    const std::array<char, 4> stripes = {'F', 'f', 'y', 'Y'};
    for (int y = 0; y < 5; ++y)
        for (int s = 0; s < static_cast<int>(stripes.size()); ++s)
            fill(image, 100 + s * 3 + (4 - y), 115 + y, 3, 1, stripes[s]);
    // Rubber keys, each row shifted a little, and the space bar.
    constexpr std::array<int, 3> kRowShift = {0, 2, 3};
    for (int row = 0; row < 3; ++row)
        for (int key = 0; key < 16; ++key) {
            const int x = 34 + kRowShift[row] + key * 5;
            fill(image, x, 121 + row * 3, 4, 1, 'G');
            fill(image, x, 122 + row * 3, 4, 1, 'g');
        }
    fill(image, 50, 130, 46, 1, 'G');
    fill(image, 50, 131, 46, 1, 'g');
    // The front edge.
    fill(image, body.left(), body.bottom() + 1, body.width, 1, 'g');
    fill(image, body.left(), body.bottom() + 2, body.width, 3, 'k');
    fill(image, 114, body.bottom() + 3, 2, 1, 'r');
}

void cassetteRecorder(Image& image) {
    box(image, Rect{3, 121, 23, 16}, 'G', 'O', 'g');
    fill(image, 6, 124, 13, 6, 'k');
    fill(image, 7, 125, 11, 4, 'c');
    for (const int x : {8, 14}) {
        fill(image, x, 126, 3, 2, 'O');
        image.setPixel(x + 1, 126, ink('g'));
    }
    for (int key = 0; key < 5; ++key) fill(image, 5 + key * 4, 132, 3, 3, key == 4 ? 'r' : 'c');
    fill(image, 21, 124, 3, 6, 'g');  // speaker
    for (int y = 125; y < 130; y += 2) fill(image, 21, y, 3, 1, 'c');
}

void joystick(Image& image) {
    box(image, Rect{126, 129, 18, 8}, 'c', 'g', 'k');
    fill(image, 128, 128, 3, 2, 'r');
    fill(image, 134, 118, 2, 12, 'g');
    fill(image, 134, 118, 1, 12, 'G');
    fill(image, 133, 114, 4, 4, 'r');
    image.setPixel(133, 115, ink('O'));
    fill(image, 132, 129, 6, 1, 'k');
}

// --- The desk -----------------------------------------------------------------

// A wire basket, tapering to its foot, with a crumpled page on top.
void wasteBasket(Image& image, int centreX, int bottom) {
    constexpr int kHeightOf = 22;
    for (int i = 0; i < kHeightOf; ++i) {
        const int half = 11 - i / 5;
        const int y = bottom - kHeightOf + i;
        fill(image, centreX - half, y, 2 * half, 1, i == 0 ? 'G' : 'g');
        if (i > 1)
            for (int x = centreX - half + 2; x < centreX + half - 1; x += 3)
                image.setPixel(x, y, ink('c'));
    }
    constexpr std::array<std::string_view, 6> kPage = {
        "  OOG  ",  //
        " OGOOO ",  //
        "OOOGOGO",  //
        "GOOOOOG",  //
        " OGOOO ",  //
        "  GOG  ",  //
    };
    paint(image, kPage, centreX - 6, bottom - kHeightOf - 4);
}

void desk(Image& image) {
    constexpr int kTop = 118;
    constexpr int kFront = 140;
    fill(image, 0, kTop, kWidth, kFront - kTop, 'w');
    // Grain along the top.
    constexpr std::array<std::pair<int, int>, 9> kGrain = {
        {{4, 2}, {40, 5}, {90, 3}, {18, 9}, {70, 12}, {120, 8}, {30, 17}, {100, 19}, {60, 21}}};
    for (const auto& [x, y] : kGrain) fill(image, x, kTop + y, 22, 1, y % 2 ? 'd' : 'W');
    fill(image, 0, kTop, kWidth, 1, 'd');
    fill(image, 0, kFront, kWidth, 1, 'W');
    fill(image, 0, kFront + 1, kWidth, 6, 'w');
    fill(image, 0, kFront + 7, kWidth, 1, 'd');
    // Below the top: two pedestals of drawers and the dark knee hole.
    constexpr int kBelow = kFront + 8;
    fill(image, 0, kBelow, kWidth, kHeight - kBelow, 'd');
    fill(image, 50, kBelow, 50, kHeight - kBelow, 'D');
    fill(image, 52, kBelow, 46, kHeight - kBelow, 'k');
    fill(image, 52, kHeight - 6, 46, 6, 'c');
    wasteBasket(image, 75, kHeight - 4);
    for (const int left : {4, 104})
        for (int drawer = 0; drawer < 2; ++drawer) {
            const Rect front{left, kBelow + 4 + drawer * 24, 42, 20};
            box(image, front, 'w', 'W', 'D');
            fill(image, front.center().x - 4, front.top() + 8, 9, 2, 'G');
            fill(image, front.center().x - 4, front.top() + 10, 9, 1, 'g');
        }
}

}  // namespace

const Image& aboutPicture() {
    static const Image image = [] {
        Image picture(kWidth, kHeight);
        tiledWall(picture, kHeight);
        shelf(picture);
        portrait(picture);
        clock(picture);
        desk(picture);
        monitor(picture);
        cassetteRecorder(picture);
        computer(picture);
        joystick(picture);
        return picture;
    }();
    return image;
}

}  // namespace gfx
