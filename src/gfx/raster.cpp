#include "gfx/raster.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {

const Ink* inkFor(char letter, std::span<const Ink> inks) {
    const auto it = std::ranges::find(inks, letter, &Ink::letter);
    return it == inks.end() ? nullptr : &*it;
}

}  // namespace

void paintMap(QImage& image, std::span<const std::string_view> rows, QPoint at,
              std::span<const Ink> inks, int block) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        const std::string_view row = rows[y];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            if (const Ink* ink = inkFor(row[x], inks))
                fillRect(image, QRect(at.x() + x * block, at.y() + y * block, block, block),
                         ink->rgb);
        }
    }
}

QImage imageFromMap(std::span<const std::string_view> rows, std::span<const Ink> inks, int block) {
    int width = 0;
    for (const std::string_view row : rows) width = std::max(width, static_cast<int>(row.size()));
    QImage image(width * block, static_cast<int>(rows.size()) * block, QImage::Format_RGB888);
    image.fill(Qt::black);
    paintMap(image, rows, {0, 0}, inks, block);
    return image;
}

QRect copyOpaque(QImage& target, const QImage& source, QPoint at) {
    const QRect area = QRect(at, source.size()).intersected(target.rect());
    if (area.isEmpty()) return {};
    const QImage& from =
        source.format() == target.format() ? source : source.convertToFormat(target.format());
    const int bytesPerPixel = target.depth() / 8;
    const auto rowBytes = static_cast<std::size_t>(area.width() * bytesPerPixel);
    // The non-const scanLine detaches target from any image sharing its pixels.
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(target.scanLine(y) + area.left() * bytesPerPixel,
                    from.constScanLine(y - at.y()) + (area.left() - at.x()) * bytesPerPixel,
                    rowBytes);
    return area;
}

void fillRect(QImage& image, const QRect& area, QRgb rgb) {
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) image.setPixel(x, y, rgb);
}

QImage enlarged(const QImage& image, int scale) {
    QImage large(image.size() * scale, image.format());
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, image.pixel(x / scale, y / scale));
    return large;
}

}  // namespace gfx
