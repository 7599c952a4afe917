// WebAssembly in a browser links everything it has: no library is opened at
// run time, so SDL and FluidSynth are never there and the sound takes its
// other ways (the silent output; the music rendered ahead of time).

#include "platform/os/shared_library.h"

namespace platform::os {

bool SharedLibrary::open(const char* soname, std::string& why) {
    why = std::string("no library is opened at run time in WebAssembly: ") + soname;
    return false;
}

void* SharedLibrary::symbol(const char* name, std::string& why) {
    why = std::string("missing ") + name;
    return nullptr;
}

}  // namespace platform::os
