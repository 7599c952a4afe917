/*
 * Does through the Windows API what the rest of the program asks about files. Paths arrive as
 * UTF-8 and are widened first; an empty result from win::wide means an unusable name and counts as
 * a failure. readFile works from the outside in: name, folder test, open, file type, size, then a
 * read loop into the caller's buffer. Failures become text through errorText here, which falls
 * back on the one in win.
 */
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "platform/os/fail.h"
#include "platform/os/file.h"
#include "platform/os/win_text.h"

namespace platform::os {
namespace {

// The same words as on POSIX systems for the failures a player meets; the
// system's own text for the rest.
std::string errorText(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return "No such file or directory";
        case ERROR_ACCESS_DENIED:
        // Another program has the file open without sharing it, which a player meets as a file
        // that may not be read.
        case ERROR_SHARING_VIOLATION:
            return "Permission denied";
        case ERROR_CANT_RESOLVE_FILENAME:
            return "Too many levels of symbolic links";
        default:
            return win::errorText(code);
    }
}

// Closes the file on whichever return readFile takes. The test is against INVALID_HANDLE_VALUE
// because CreateFileW reports failure with that and not with null.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

}  // namespace

bool readFile(const std::string& path, std::int64_t maxBytes, std::vector<std::uint8_t>& bytes,
              std::string& error) {
    if (path.empty()) return fail(error, "no file name");
    const std::wstring name = win::wide(path);
    if (name.empty()) return fail(error, "the name is not valid UTF-8");
    // Folders are looked for before the open because CreateFileW, called as below, fails on one
    // with access denied, which would read as "Permission denied". When the attributes cannot be
    // had, the open goes ahead and supplies the reason.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return fail(error, "it is a folder, not a file");
    // Others may go on writing it: what is there is read, as on POSIX.
    Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return fail(error, errorText(GetLastError()));
    // CON, NUL, COM1, pipes: only a file on a disk is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return fail(error, "it is not a regular file");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return fail(error, errorText(GetLastError()));
    if (std::string refusal = sizeRefusal(size.QuadPart, maxBytes); !refusal.empty())
        return fail(error, std::move(refusal));
    bytes.resize(std::size_t(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // ReadFile counts in 32 bits, so one call asks for at most 1 GiB: 2.5 GiB would take calls
        // of 1, 1 and 0.5.
        const DWORD want = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr))
            return fail(error, errorText(GetLastError()));
        if (got == 0) break;  // shrank while we read
        done += got;
    }
    bytes.resize(done);
    return true;
}

std::string streamRefusal(int fd) {
    // The handle still belongs to fd, so it is not put in a Handle, which would close it under the
    // caller.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) return "not an open file";
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE)
        return "it is neither a regular file nor a pipe";
    return {};
}

bool isRegularFile(const char* path) {
    const std::wstring name = win::wide(path);
    const DWORD attributes =
        name.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(name.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so it is ruled out before single bits are tested;
    // in isFolder a missing path would otherwise pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool isFolder(const std::string& path) {
    const std::wstring name = win::wide(path);
    const DWORD attributes =
        name.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string programFolder() {
    std::wstring path(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    // A return equal to the buffer size means the path was cut short.
    if (n == 0 || n >= path.size()) return {};
    path.resize(n);
    // The separator goes too: "C:\Games\a.exe" gives "C:\Games", and soundPath adds its own slash.
    path.resize(path.find_last_of(L"\\/"));
    return win::utf8(path);
}

// The backslash is the separator here.
std::string nativePath(const std::string& name) {
    return name;
}

void writeStandardOutputAsBytes() {
    constexpr int kBinary = 0x8000;  // _O_BINARY of <fcntl.h>
    _setmode(_fileno(stdout), kBinary);
}

}  // namespace platform::os
