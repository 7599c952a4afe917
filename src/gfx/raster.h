#pragma once
// Pixel helpers shared by the pictures: text pixel maps, opaque copies and
// flat fills, all exact to the pixel (no painter, no smoothing).

#include <QImage>
#include <QPoint>
#include <QRect>
#include <span>
#include <string_view>

namespace gfx {

// One letter of a pixel map and its colour.
struct Ink {
    char letter;
    QRgb rgb;
};

// Paints a text pixel map with its top-left at `at`, every character a
// block x block square, clipped to the image. Letters without an ink (a
// space, say) leave the image as it is.
void paintMap(QImage& image, std::span<const std::string_view> rows, QPoint at,
              std::span<const Ink> inks, int block = 1);

// A new 24-bit image of the map, every character a block x block square.
QImage imageFromMap(std::span<const std::string_view> rows, std::span<const Ink> inks,
                    int block = 1);

// Copies every pixel of source onto target with source's top-left at `at`,
// clipped. Returns the rectangle of target that was written (may be empty).
QRect copyOpaque(QImage& target, const QImage& source, QPoint at);

void fillRect(QImage& image, const QRect& area, QRgb rgb);

// image with every pixel a scale x scale square, never smoothed.
QImage enlarged(const QImage& image, int scale);

}  // namespace gfx
