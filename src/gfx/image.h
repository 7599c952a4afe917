#pragma once
// A picture as plain pixels, with no toolkit: what the tiles, the playfield
// and the windows' pictures are made of. Each pixel is four bytes in memory,
// red, green, blue and alpha, row after row with no padding: the layout of
// Qt's Format_RGBA8888 and of a browser canvas's ImageData, so either front
// end shows an Image without converting it.

#include <cstdint>
#include <vector>

namespace gfx {

// 0xAARRGGBB, as a colour is written (Qt's QRgb has the same layout).
using Rgb = std::uint32_t;

inline constexpr Rgb kBlack = 0xFF000000;
inline constexpr Rgb kRed = 0xFFFF0000;
inline constexpr Rgb kYellow = 0xFFFFFF00;
inline constexpr Rgb kMagenta = 0xFFFF00FF;
inline constexpr Rgb kGreen = 0xFF00FF00;
inline constexpr Rgb kWhite = 0xFFFFFFFF;
inline constexpr Rgb kSilver = 0xFFC0C0C0;
inline constexpr Rgb kTransparent = 0x00000000;

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr bool operator==(Point, Point) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr int left() const { return x; }
    constexpr int top() const { return y; }
    constexpr int right() const { return x + width - 1; }    // last column inside
    constexpr int bottom() const { return y + height - 1; }  // last row inside
    constexpr Point center() const { return {(left() + right()) / 2, (top() + bottom()) / 2}; }
    // Each edge moved: the left and top by dx1 and dy1, the right and bottom
    // by dx2 and dy2.
    constexpr Rect adjusted(int dx1, int dy1, int dx2, int dy2) const {
        return {x + dx1, y + dy1, width - dx1 + dx2, height - dy1 + dy2};
    }
    constexpr Rect intersected(const Rect& other) const {
        const int l = x > other.x ? x : other.x;
        const int t = y > other.y ? y : other.y;
        const int r = x + width < other.x + other.width ? x + width : other.x + other.width;
        const int b = y + height < other.y + other.height ? y + height : other.y + other.height;
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = kBlack);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return width_ == 0 || height_ == 0; }
    Rect rect() const { return {0, 0, width_, height_}; }

    // Inside the picture only (unchecked, as QImage's).
    Rgb pixel(int x, int y) const;
    void setPixel(int x, int y, Rgb rgb);
    void fill(Rgb rgb);
    // The part of the picture inside area, clipped to it (null if none is).
    Image copy(const Rect& area) const;

    // Row after row, 4 bytes a pixel (R, G, B, A).
    static constexpr int kBytesPerPixel = 4;
    int bytesPerLine() const { return width_ * kBytesPerPixel; }
    const std::uint8_t* bytes() const { return bytes_.data(); }
    std::uint8_t* bytes() { return bytes_.data(); }
    const std::uint8_t* row(int y) const { return bytes_.data() + std::size_t(y) * bytesPerLine(); }
    std::uint8_t* row(int y) { return bytes_.data() + std::size_t(y) * bytesPerLine(); }

    friend bool operator==(const Image&, const Image&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace gfx
