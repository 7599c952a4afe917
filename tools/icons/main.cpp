// kestrel-mazes-icons OUTDIR [ICOFILE]: writes the hero face for the
// desktop's icon theme, OUTDIR/<n>x<n>/apps/<id>.png for every size of the
// build, and, when asked, the same pictures as one Windows icon.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <cstdio>

#include "gfx/qt/convert.h"
#include "gfx/tiles.h"

namespace {

constexpr int kSizes[] = {KM_ICON_SIZES};

template <class T>
void putLittle(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An .ico of PNG pictures (Windows Vista on): a header, one entry a size,
// then the pictures.
bool writeIco(const QString& file) {
    QByteArray head, pictures;
    putLittle<quint16>(head, 0);
    putLittle<quint16>(head, 1);  // an icon, not a cursor
    putLittle<quint16>(head, quint16(std::size(kSizes)));
    const quint32 start = quint32(6 + 16 * std::size(kSizes));
    for (const int size : kSizes) {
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

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR [ICOFILE]\n", argv[0]);
        return 2;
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
    if (argc == 3 && !writeIco(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
