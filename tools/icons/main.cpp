// kestrel-mazes-icons OUTDIR [ICOFILE]: writes the hero face for the
// desktop's icon theme, OUTDIR/<n>x<n>/apps/<id>.png for every size of the
// build, and, when asked, the same pictures as one Windows icon.
// kestrel-mazes-icons --web SITEDIR: the browser edition's icons, the
// favicon.ico and the icons/ its web app manifest names.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <span>

#include "gfx/qt/convert.h"
#include "gfx/tiles.h"

namespace {

constexpr int kSizes[] = {KM_ICON_SIZES};
// A browser's tab and bookmarks take the small ones from the favicon; an
// installer wants 192 and 512.
constexpr int kFaviconSizes[] = {16, 32, 48};
constexpr int kWebSizes[] = {192, 512};

template <class T>
void putLittle(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An .ico of PNG pictures (Windows Vista on): a header, one entry a size,
// then the pictures.
bool writeIco(const QString& file, std::span<const int> sizes) {
    QByteArray head, pictures;
    putLittle<quint16>(head, 0);
    putLittle<quint16>(head, 1);  // an icon, not a cursor
    putLittle<quint16>(head, quint16(sizes.size()));
    const quint32 start = quint32(6 + 16 * sizes.size());
    for (const int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) ||
            !gfx::qt::image(gfx::iconImage(size)).save(&buffer, "PNG"))
            return false;
        head.append(char(size >= 256 ? 0 : size));  // 0 stands for 256
        head.append(char(size >= 256 ? 0 : size));
        head.append(2, '\0');          // no palette, reserved
        putLittle<quint16>(head, 1);   // planes
        putLittle<quint16>(head, 32);  // bits a pixel
        putLittle<quint32>(head, quint32(png.size()));
        putLittle<quint32>(head, start + quint32(pictures.size()));
        pictures += png;
    }
    QFile out(file);
    return out.open(QIODevice::WriteOnly) &&
           out.write(head + pictures) == head.size() + pictures.size();
}

// The face on the field's black, every pixel opaque, small enough for the
// circle a launcher may cut out of the middle 80 % (a maskable icon). The
// face reaches 9 of its 16 pixels from its middle (its corners are cut).
gfx::Image maskableIcon(int size) {
    constexpr int kFaceReach = 9;
    const int scale = size * 2 / 5 / kFaceReach;
    const gfx::Image face = gfx::iconImage(16 * scale);
    const int at = (size - face.width()) / 2;
    gfx::Image icon(size, size, gfx::kBlack);
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.pixel(x, y) >> 24) icon.setPixel(at + x, at + y, face.pixel(x, y));
    return icon;
}

bool writeWeb(const QDir& site) {
    if (!site.mkpath(QStringLiteral("icons")) ||
        !writeIco(site.filePath(QStringLiteral("favicon.ico")), kFaviconSizes))
        return false;
    const auto save = [&](const gfx::Image& image, const QString& name) {
        return gfx::qt::image(image).save(site.filePath(name), "PNG");
    };
    for (const int size : kWebSizes) {
        if (!save(gfx::iconImage(size), QStringLiteral("icons/icon-%1.png").arg(size)) ||
            !save(maskableIcon(size), QStringLiteral("icons/maskable-%1.png").arg(size)))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR [ICOFILE] | --web SITEDIR\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "--web") == 0) {
        if (argc != 3 || !writeWeb(QDir(QString::fromLocal8Bit(argv[2])))) {
            std::fprintf(stderr, "%s: cannot write the site's icons\n", argv[0]);
            return 1;
        }
        return 0;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const int size : kSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = out.filePath(folder + QStringLiteral("/" KM_APP_ID ".png"));
        if (!out.mkpath(folder) || !gfx::qt::image(gfx::iconImage(size)).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    if (argc == 3 && !writeIco(QString::fromLocal8Bit(argv[2]), kSizes)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
