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

// A name with backslashes between folders, as the game's sound names are
// written ("snd\Gun.wav"), as a path of this system.
std::string nativePath(const std::string& name);

// Both systems' readers: why a file of size bytes is not read (empty, or
// larger than maxBytes), or nothing when it may be.
std::string sizeRefusal(std::int64_t size, std::int64_t maxBytes);

}  // namespace platform::os
