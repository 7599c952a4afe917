#include "gfx/qt/convert.h"

#include <QPixmap>
#include <cstring>

#include "gfx/tiles.h"

namespace gfx::qt {

QImage view(const Image& pixels) {
    if (pixels.isNull()) return {};
    return QImage(pixels.bytes(), pixels.width(), pixels.height(), pixels.bytesPerLine(),
                  QImage::Format_RGBA8888);
}

QImage image(const Image& pixels) {
    return view(pixels).convertToFormat(QImage::Format_ARGB32);
}

Image pixels(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    Image pixels(rgba.width(), rgba.height());
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(pixels.row(y), rgba.constScanLine(y), std::size_t(pixels.bytesPerLine()));
    return pixels;
}

QIcon windowIcon() {
    // The sizes a title bar and a task bar take; every one is made and sent
    // to the display when the window is. Launchers take the installed icons.
    QIcon icon;
    for (const int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(image(iconImage(size))));
    return icon;
}

}  // namespace gfx::qt
