#pragma once
// Every picture of the game, compiled in as text pixel maps and turned into
// images once, on first use.

#include <QIcon>
#include <QImage>

namespace gfx {

// The tiles of the main window (24-bit RGB, Format_RGB888).
const QImage& wall();     // 16 x 16
const QImage& blsq();     // 16 x 16, the blank tile
const QImage& key();      // 16 x 16
const QImage& pistol();   // 16 x 16
const QImage& bullet();   // 16 x 16
const QImage& gate();     // 64 x 16
const QImage& i0();       // 16 x 16, the death mark
const QImage& hero();     // 16 x 16

// Pictures of the secondary windows.
const QImage& face();            // hero with the 48 corner pixels silver
const QImage& victoryPicture();  // 428 x 189, frame of death marks on silver
const QImage& aboutPicture();    // 150 x 199, our own pixel art

// The hero face as an icon: 16 x 16 and 32 x 32 (every pixel doubled), and
// any whole multiple of 16 for the desktop's icon theme; corners transparent.
QImage iconImage(int size);
QIcon windowIcon();

}  // namespace gfx
