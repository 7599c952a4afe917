#pragma once
// The pictures for Qt: gfx::Image in and out of QImage, rectangles and the
// window icon.

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "gfx/image.h"

namespace gfx::qt {

// A copy of the pixels in Format_ARGB32, the image's own 0xAARRGGBB layout,
// for anything that keeps or changes the QImage.
QImage image(const Image& pixels);

// A read-only QImage over the pixels' own bytes (Format_RGBA8888), no copy:
// valid while pixels lives and keeps its size. For pictures that are drawn
// into as gfx::Image and only shown through Qt, such as the playfield.
QImage view(const Image& pixels);

// A copy of any QImage as pixels.
Image pixels(const QImage& image);

inline QRect rect(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
inline Rect rect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
inline QPoint point(Point p) {
    return {p.x, p.y};
}
inline Point point(QPoint p) {
    return {p.x(), p.y()};
}

// The hero face in the sizes a title bar and a task bar take.
QIcon windowIcon();

}  // namespace gfx::qt
