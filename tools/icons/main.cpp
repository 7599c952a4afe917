// kestrel-mazes-icons OUTDIR: writes the hero face for the desktop's icon
// theme, OUTDIR/<n>x<n>/apps/<id>.png for every size of the build.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "gfx/tiles.h"

namespace {

constexpr int kSizes[] = {KM_ICON_SIZES};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const int size : kSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = out.filePath(folder + QStringLiteral("/" KM_APP_ID ".png"));
        if (!out.mkpath(folder) || !gfx::iconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
