#pragma once
// Windows only: the API speaks UTF-16, the game UTF-8.

#include <string>

namespace platform::os::win {

// Empty when utf8 is not valid UTF-8.
std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& wide);
// The system's text for an error code (GetLastError), without its line end.
std::string errorText(unsigned long code);

}  // namespace platform::os::win
