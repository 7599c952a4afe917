#pragma once
// Where this system keeps General MIDI soundfonts.

#include <string>
#include <vector>

namespace platform::os {

// The soundfonts to try, in order of preference: Debian's on Linux; beside
// the program, then FluidSynth's own default, on Windows.
std::vector<std::string> soundfontPaths();

}  // namespace platform::os
