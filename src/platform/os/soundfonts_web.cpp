#include "platform/os/soundfonts.h"

namespace platform::os {

// No synthesizer runs in a browser: the music is rendered when the site is built.
std::vector<std::string> soundfontPaths() {
    return {};
}

}  // namespace platform::os
