/*
 * Converts between UTF-8 and UTF-16 and turns Windows error codes into text. Both conversions call
 * the API twice, first for the length and then to fill a string of exactly that size.
 */
#include "platform/os/win_text.h"

#include <windows.h>

namespace platform::os::win {

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    // With MB_ERR_INVALID_CHARS one bad byte makes the length 0, so the result is empty instead of
    // holding replacement characters.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()),
                                      nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()),
                            out.data(), n);
    return out;
}

std::string utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), n, nullptr,
                            nullptr);
    return out;
}

std::string errorText(unsigned long code) {
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast and the
    // LocalFree. Inserts such as %1 are left as they are, since no arguments are passed.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text ? text : L"", n);
    if (text) LocalFree(text);
    // Messages end in a full stop and CR LF; the callers add their own ending.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    // A code without a message still gives something to show: "error 12345".
    if (message.empty()) return "error " + std::to_string(code);
    return utf8(message);
}

}  // namespace platform::os::win
