/*
 * Turns character maps into pixels, and copies, fills or enlarges pictures. A map passes through
 * inkFor, which finds a letter's colour, and then fillRect, one square per character. Copies and
 * fills are first cut to the target's rect(), so a position may lie off the edge. Nothing is kept
 * between calls.
 */
#include "gfx/raster.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {

// Where two inks share a letter the earlier one wins. The pointer leads into the caller's list and
// is good only while that lives.
const Ink* inkFor(char letter, std::span<const Ink> inks) {
    // std::find_if: the libc++ of Debian's Emscripten has no std::ranges::find.
    const auto it = std::find_if(inks.begin(), inks.end(),
                                 [letter](const Ink& ink) { return ink.letter == letter; });
    return it == inks.end() ? nullptr : &*it;
}

}  // namespace

void paintMap(Image& image, std::span<const std::string_view> rows, Point at,
              std::span<const Ink> inks, int block) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        const std::string_view row = rows[y];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            if (const Ink* ink = inkFor(row[x], inks))
                fillRect(image, {at.x + x * block, at.y + y * block, block, block}, ink->rgb);
        }
    }
}

Image imageFromMap(std::span<const std::string_view> rows, std::span<const Ink> inks, int block) {
    int width = 0;
    for (const std::string_view row : rows) width = std::max(width, static_cast<int>(row.size()));
    Image image(width * block, static_cast<int>(rows.size()) * block, kBlack);
    paintMap(image, rows, {0, 0}, inks, block);
    return image;
}

Rect copyOpaque(Image& target, const Image& source, Point at) {
    // A source 16 wide put at x = -5 keeps target columns 0 to 10: each row copies 11 pixels,
    // starting at source column 5.
    const Rect area = Rect{at.x, at.y, source.width(), source.height()}.intersected(target.rect());
    if (area.isEmpty()) return {};
    constexpr int kBytes = Image::kBytesPerPixel;
    const auto rowBytes = static_cast<std::size_t>(area.width * kBytes);
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(target.row(y) + area.left() * kBytes,
                    source.row(y - at.y) + (area.left() - at.x) * kBytes, rowBytes);
    return area;
}

void fillRect(Image& image, const Rect& area, Rgb rgb) {
    const Rect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) image.setPixel(x, y, rgb);
}

Image enlarged(const Image& image, int scale) {
    Image large(image.width() * scale, image.height() * scale);
    // Integer division repeats the source pixel: at scale 2, columns 6 and 7 both read column 3.
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, image.pixel(x / scale, y / scale));
    return large;
}

}  // namespace gfx
