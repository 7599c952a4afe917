#pragma once
// Every picture of the game, compiled in as text pixel maps and turned into
// images once, on first use.

#include "gfx/image.h"

namespace gfx {

// The tiles of the main window, every pixel opaque.
const Image& wall();    // 16 x 16
const Image& blsq();    // 16 x 16, the blank tile
const Image& key();     // 16 x 16
const Image& pistol();  // 16 x 16
const Image& bullet();  // 16 x 16
const Image& gate();    // 64 x 16
const Image& i0();      // 16 x 16, the death mark
const Image& hero();    // 16 x 16

// Pictures of the secondary windows.
const Image& face();            // hero with the 48 corner pixels silver
const Image& victoryPicture();  // 428 x 189, frame of death marks on silver
const Image& aboutPicture();    // 150 x 199, our own pixel art

// The hero face as an icon: 16 x 16 and 32 x 32 (every pixel doubled), and
// any whole multiple of 16 for the desktop's icon theme; corners transparent.
Image iconImage(int size);

}  // namespace gfx
