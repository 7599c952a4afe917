#pragma once
// The fonts of the original windows. Debian's fonts-wine ships faithful free
// versions of MS Sans Serif, Tahoma and Fixedsys outside fontconfig's path,
// so they are registered with Qt at start-up; the others come through
// fontconfig. A missing font falls back to the nearest one fontconfig offers.

#include <QFont>

namespace fonts {

// Reads the system's font configuration on a worker thread, so that load()
// finds it ready; call it first thing, before the application object.
void prepareInBackground();
// Registers the fonts; waits for prepareInBackground's worker if one runs.
void load();

// Sizes are character heights in pixels, as the window layouts give them.
QFont msSansSerif(int pixels, bool bold = false);
QFont tahoma(int pixels);  // narrowed to the original's widths
QFont fixedsys(int pixels);
QFont timesNewRoman(int pixels, bool bold = false);
QFont comicSans(int pixels);

}  // namespace fonts
