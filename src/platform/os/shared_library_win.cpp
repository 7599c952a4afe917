#include <windows.h>

#include "platform/os/shared_library.h"
#include "platform/os/win_text.h"

namespace platform::os {

bool SharedLibrary::open(const char* soname, std::string& why) {
    // A library that is missing, or misses one of its own, is a reason to
    // play silently, never a message box.
    DWORD previous = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    handle_ = LoadLibraryW(win::wide(soname).c_str());
    const DWORD code = GetLastError();
    SetThreadErrorMode(previous, nullptr);
    if (!handle_) why = std::string(soname) + ": " + win::errorText(code);
    return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name, std::string& why) {
    void* address =
        handle_ ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name))
                : nullptr;
    if (!address) why = std::string("missing ") + name;
    return address;
}

}  // namespace platform::os
