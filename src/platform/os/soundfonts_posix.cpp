/*
 * Lists fixed soundfont paths, best first, without checking that they exist; that is left to the
 * caller.
 */
#include "platform/os/soundfonts.h"

namespace platform::os {

std::vector<std::string> soundfontPaths() {
    return {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    };
}

}  // namespace platform::os
