/*
 * Opens libraries with dlopen; after a failed open the handle stays null, and symbol reports the
 * name as missing.
 */
#include "platform/os/shared_library.h"

#include <dlfcn.h>

namespace platform::os {

bool SharedLibrary::open(const char* soname, std::string& why) {
    // RTLD_NOW makes unresolved functions fail here, not at a later call.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) why = dlerror();
    return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name, std::string& why) {
    void* address = handle_ ? dlsym(handle_, name) : nullptr;
    if (!address) why = std::string("missing ") + name;
    return address;
}

}  // namespace platform::os
