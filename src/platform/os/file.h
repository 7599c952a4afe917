#pragma once
// Reading files from the operating system, whatever stands behind a name.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::os {

// Only regular files of 1 to maxBytes bytes are read: a FIFO, a device or a
// folder fails at once, a larger file before anything is read. On failure
// error says why, in a few words.
bool readFile(const std::string& path, std::int64_t maxBytes, std::vector<std::uint8_t>& bytes,
              std::string& error);

// True when path names a regular file (through links).
bool isRegularFile(const char* path);

}  // namespace platform::os
