/*
 * Translates between 0xAARRGGBB values and R, G, B, A bytes, and builds, fills and crops pictures
 * with them. Shifts rather than a raw 32-bit copy keep the byte order the same on every machine.
 */
#include "gfx/image.h"

#include <algorithm>

namespace gfx {

namespace {

void store(std::uint8_t* at, Rgb rgb) {
    at[0] = static_cast<std::uint8_t>(rgb >> 16);
    at[1] = static_cast<std::uint8_t>(rgb >> 8);
    at[2] = static_cast<std::uint8_t>(rgb);
    at[3] = static_cast<std::uint8_t>(rgb >> 24);
}

}  // namespace

Image::Image(int width, int height, Rgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // One zero or negative side zeroes both, so a 5 x 0 picture equals a default Image.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    bytes_.resize(std::size_t(width_) * std::size_t(height_) * kBytesPerPixel);
    this->fill(fill);
}

Rgb Image::pixel(int x, int y) const {
    const std::uint8_t* at = row(y) + std::size_t(x) * kBytesPerPixel;
    return Rgb(at[3]) << 24 | Rgb(at[0]) << 16 | Rgb(at[1]) << 8 | Rgb(at[2]);
}

void Image::setPixel(int x, int y, Rgb rgb) {
    store(row(y) + std::size_t(x) * kBytesPerPixel, rgb);
}

void Image::fill(Rgb rgb) {
    if (bytes_.empty()) return;
    // One pixel, then the filled part doubled until the picture is full.
    store(bytes_.data(), rgb);
    std::size_t filled = kBytesPerPixel;
    while (filled < bytes_.size()) {
        // Source and target never overlap; for 5 pixels the filled bytes go 4, 8, 16, 20.
        const std::size_t more = std::min(filled, bytes_.size() - filled);
        std::copy_n(bytes_.data(), more, bytes_.data() + filled);
        filled += more;
    }
}

Image Image::copy(const Rect& area) const {
    // Without overlap this is all zeros, so the result is null and no row is copied.
    const Rect part = area.intersected(rect());
    Image image(part.width, part.height);
    const auto rowBytes = std::size_t(part.width) * kBytesPerPixel;
    for (int y = 0; y < part.height; ++y)
        std::copy_n(row(part.y + y) + std::size_t(part.x) * kBytesPerPixel, rowBytes, image.row(y));
    return image;
}

}  // namespace gfx
