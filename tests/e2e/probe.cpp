// km_e2e_probe: reads the game's main window back from the X server.
//
//   km_e2e_probe field WINDOW_ID [SCALE]
//
// Grabs the window and finds the playfield in it, pixel for pixel: every
// cell must show exactly one tile, or the hero. A window drawn at SCALE
// screen pixels to each of its own is read from one pixel of each
// SCALE x SCALE block. Prints
//
//   client 521x377        the area below the menu bar, in screen pixels
//   blocks 2x2            with SCALE above 1: every pixel of the frame and the
//                         playfield is a SCALE x SCALE block ("blocks broken
//                         at X Y" names the first screen pixel that is not)
//   bevel 519 359         the last column and row of the frame around the
//                         playfield, where it gives way to the window's colour
//   hero 484 324          the hero's place in it ("hero none" when hidden)
//   pixels HEX            a digest of every pixel of the client area, status
//                         bar included: two windows showing the same give the same
//   bar HEX               a digest of the menu bar's pixels
//   22 lines of 32 cells  gfx::cellGlyph's letters, 'H' for the hero
//
// and exits 0; exits 1 when no place in the window shows a whole playfield.

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gfx/playfield.h"
#include "gfx/qt/convert.h"
#include "gfx/tiles.h"

namespace {

constexpr int kCell = 16;
constexpr int kRows = gfx::kPlayfieldHeight / kCell;
constexpr int kCols = gfx::kPlayfieldWidth / kCell;
constexpr int kFieldOffset = 4;  // the playfield's place in the client area

struct Field {
    int clientTop = 0;
    std::vector<std::string> rows;
    int heroRow = -1;
    int heroCol = -1;
};

bool showsHero(const gfx::Image& field, int row, int col) {
    const gfx::Image& hero = gfx::hero();
    constexpr int kBytes = gfx::Image::kBytesPerPixel;
    for (int y = 0; y < kCell; ++y)
        if (std::memcmp(field.row(row * kCell + y) + col * kCell * kBytes, hero.row(y),
                        kCell * kBytes) != 0)
            return false;
    return true;
}

// The field whose top-left client corner lies clientTop rows down the
// window, if every cell there decodes.
std::optional<Field> decodeAt(const QImage& window, int clientTop) {
    const gfx::Image field = gfx::qt::pixels(window.copy(
        kFieldOffset, clientTop + kFieldOffset, gfx::kPlayfieldWidth, gfx::kPlayfieldHeight));
    Field result{clientTop, {}, -1, -1};
    for (int row = 0; row < kRows; ++row) {
        std::string line;
        for (int col = 0; col < kCols; ++col) {
            char glyph = gfx::cellGlyph(field, row, col);
            if (glyph == '?' && result.heroRow < 0 && showsHero(field, row, col)) {
                glyph = 'H';
                result.heroRow = row;
                result.heroCol = col;
            }
            if (glyph == '?') return std::nullopt;
            line += glyph;
        }
        result.rows.push_back(line);
    }
    return result;
}

// The last column (at mid-height of the frame) and the last row (at
// mid-width) that differ from the window's colour, which shows in the
// client area's last column, right of the frame.
void printBevel(const QImage& window, int clientTop) {
    const int middleRow = clientTop + gfx::kPlayfieldHeight / 2;
    const QRgb face = window.pixel(window.width() - 1, middleRow);
    int right = -1;
    for (int x = kFieldOffset + gfx::kPlayfieldWidth; x < window.width(); ++x)
        if (window.pixel(x, middleRow) != face) right = x;
    int bottom = -1;
    const int frameHeight = gfx::kPlayfieldHeight + 2 * kFieldOffset;
    for (int y = kFieldOffset + gfx::kPlayfieldHeight; y < frameHeight; ++y)
        if (window.pixel(gfx::kPlayfieldWidth / 2, clientTop + y) != face) bottom = y;
    std::printf("bevel %d %d\n", right, bottom);
}

// Whether the frame and the playfield below clientTop (in the window's own
// pixels) show each pixel of `window` as a scale x scale block of `grab`.
void printBlocks(const QImage& grab, const QImage& window, int clientTop, int scale) {
    const int frameWidth = gfx::kPlayfieldWidth + 2 * kFieldOffset;
    const int frameHeight = gfx::kPlayfieldHeight + 2 * kFieldOffset;
    for (int y = clientTop * scale; y < (clientTop + frameHeight) * scale; ++y)
        for (int x = 0; x < frameWidth * scale; ++x)
            if (grab.pixel(x, y) != window.pixel(x / scale, y / scale)) {
                std::printf("blocks broken at %d %d\n", x, y);
                return;
            }
    std::printf("blocks %dx%d\n", scale, scale);
}

int field(WId id, int scale) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage grab = screen->grabWindow(id).toImage().convertToFormat(QImage::Format_RGB888);
    const QImage window = scale == 1 ? grab
                                     : grab.scaled(grab.width() / scale, grab.height() / scale,
                                                   Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (window.width() < kFieldOffset + gfx::kPlayfieldWidth) {
        std::printf("window %dx%d: too small\n", grab.width(), grab.height());
        return 1;
    }
    for (int top = 0; top + 2 * kFieldOffset + gfx::kPlayfieldHeight <= window.height(); ++top) {
        const std::optional<Field> found = decodeAt(window, top);
        if (!found) continue;
        std::printf("client %dx%d\n", grab.width(), grab.height() - top * scale);
        if (scale > 1) printBlocks(grab, window, top, scale);
        printBevel(window, top);
        if (found->heroRow < 0)
            std::printf("hero none\n");
        else
            std::printf("hero %d %d\n", kFieldOffset + kCell * found->heroCol,
                        kFieldOffset + kCell * found->heroRow);
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (int y = top; y < window.height(); ++y)
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(window.constScanLine(y)),
                                          window.width() * 3));
        std::printf("pixels %s\n", digest.result().toHex().constData());
        // What lies above the client area: the menu bar.
        QCryptographicHash bar(QCryptographicHash::Sha256);
        for (int y = 0; y < top; ++y)
            bar.addData(QByteArrayView(reinterpret_cast<const char*>(window.constScanLine(y)),
                                       window.width() * 3));
        std::printf("bar %s\n", bar.result().toHex().constData());
        for (const std::string& line : found->rows) std::printf("%s\n", line.c_str());
        return 0;
    }
    std::printf("window %dx%d: no playfield\n", grab.width(), grab.height());
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    bool ok = false, scaleOk = true;
    const WId window =
        argc == 3 || argc == 4 ? QString::fromLocal8Bit(argv[2]).toULongLong(&ok, 0) : 0;
    const int scale = argc == 4 ? QString::fromLocal8Bit(argv[3]).toInt(&scaleOk) : 1;
    if (!ok || !scaleOk || scale < 1 || std::strcmp(argv[1], "field") != 0) {
        std::fprintf(stderr, "usage: %s field WINDOW_ID [SCALE]\n", argv[0]);
        return 2;
    }
    return field(window, scale);
}
