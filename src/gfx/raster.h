#pragma once
// Pixel helpers shared by the pictures: text pixel maps, opaque copies and
// flat fills, all exact to the pixel (no painter, no smoothing).

#include <span>
#include <string_view>

#include "gfx/image.h"

namespace gfx {

// One letter of a pixel map and its colour.
struct Ink {
    char letter;
    Rgb rgb;
};

// Paints a text pixel map with its top-left at `at`, every character a
// block x block square, clipped to the image. Letters without an ink (a
// space, say) leave the image as it is.
void paintMap(Image& image, std::span<const std::string_view> rows, Point at,
              std::span<const Ink> inks, int block = 1);

// A new opaque image of the map, every character a block x block square, on
// black where a row is shorter than the longest.
Image imageFromMap(std::span<const std::string_view> rows, std::span<const Ink> inks,
                   int block = 1);

// Copies every pixel of source onto target with source's top-left at `at`,
// clipped. Returns the rectangle of target that was written (may be empty).
Rect copyOpaque(Image& target, const Image& source, Point at);

void fillRect(Image& image, const Rect& area, Rgb rgb);

// image with every pixel a scale x scale square, never smoothed.
Image enlarged(const Image& image, int scale);

}  // namespace gfx
