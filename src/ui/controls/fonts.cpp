#include "ui/controls/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <thread>

#ifdef KM_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace fonts {
namespace {

// Whether some screen has more device pixels than the windows' own (a
// desktop's scale, --scale).
bool scaled() {
    return qGuiApp && qGuiApp->devicePixelRatio() > 1;
}

QFont make(const QStringList& families, int pixels, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(bold);
    // The originals are bitmap-like UI fonts: no hinting tweaks that change widths.
    font.setStyleStrategy(QFont::PreferDefault);
    // Not narrowed as the stand-in for MS Sans Serif, the application's font, is.
    if (scaled()) font.setStretch(QFont::Unstretched);
    return font;
}

std::thread& preparer() {
    static std::thread thread;
    return thread;
}

}  // namespace

void prepareInBackground() {
#ifdef KM_HAVE_FONTCONFIG
    // Parsing the configuration files is most of what fontconfig does the
    // first time; Qt's own first call then finds it done.
    if (!preparer().joinable()) preparer() = std::thread([] { FcInit(); });
#endif
}

void load() {
    if (preparer().joinable()) preparer().join();
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
#ifndef Q_OS_WIN
    // Wine's free look-alikes (fonts-wine). The .fon files of the same folder
    // bring back a wrong fallback: only the .ttf ones.
    for (const char* file : {"ms_sans_serif.ttf", "tahoma.ttf", "tahomabd.ttf", "fixedsys.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/") + file);
#endif
    // Windows has its own MS Sans Serif, Tahoma, Times New Roman, Comic Sans MS
    // and Fixedsys, found by the first names of the lists below.
}

QFont msSansSerif(int pixels, bool bold) {
    // The free MS Sans Serif has no bold face and Qt does not embolden it;
    // Tahoma Bold, its sibling, stands in. Its outlines are those of the
    // regular face: the bold glyphs are its bitmaps, which Qt draws only
    // without antialiasing.
    if (bold) {
        QFont font = make({"Tahoma", "DejaVu Sans"}, pixels, true);
        font.setStyleStrategy(QFont::NoAntialias);
        return font;
    }
    // It is bitmaps of three sizes only: scaled, Qt would draw its small
    // glyphs spread apart. Tahoma stands in there, narrowed to MS Sans Serif's
    // widths so that every text keeps its room.
    if (scaled()) {
        QFont font = make({"Tahoma", "DejaVu Sans"}, pixels, false);
        font.setStretch(93);
        return font;
    }
    return make({"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "DejaVu Sans"}, pixels, false);
}

QFont tahoma(int pixels) {
    // The free Tahoma's letters are wider than the original's at the status
    // bar's size, whose panels are just wide enough for the original's
    // ("Additional trials: 3" is 80 of its panel's 90 pixels): narrowed to
    // its widths, at every scale.
    QFont font = make({"Tahoma", "DejaVu Sans"}, pixels, false);
#ifndef Q_OS_WIN
    font.setStretch(92);
#endif
    return font;
}

QFont fixedsys(int pixels) {
    return make({"Fixedsys", "Fixedsys Excelsior", "DejaVu Sans Mono", "Monospace"}, pixels, false);
}

QFont timesNewRoman(int pixels, bool bold) {
    return make({"Times New Roman", "Tinos", "Liberation Serif", "DejaVu Serif", "Serif"}, pixels,
                bold);
}

QFont comicSans(int pixels) {
    return make({"Comic Sans MS", "Comic Neue", "DejaVu Sans"}, pixels, false);
}

}  // namespace fonts
