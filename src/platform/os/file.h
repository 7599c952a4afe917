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

// Why the open file fd is not read as a stream of text (a script): a folder,
// a terminal or a device, which may never end; nothing for a regular file or
// a pipe.
std::string streamRefusal(int fd);

// Standard output written byte for byte, as on POSIX systems, also where the
// C library would turn each line end into CR LF (Windows): a program whose
// output is compared byte for byte calls it first.
void writeStandardOutputAsBytes();

// True when path names a regular file (through links).
bool isRegularFile(const char* path);

// A name with backslashes between folders, as the game's sound names are
// written ("snd\Gun.wav"), as a path of this system.
std::string nativePath(const std::string& name);

// Where one of the game's sound names ("snd\\Gun.wav") is read from, without
// changing the working folder: relative to the working folder when that holds
// the name's first folder (snd), as the game always has; else in the installed
// data folder (the program's folder joined with KM_DATA_FROM_PROGRAM, when
// the build gives one) or in the program's own folder, the first that holds
// it; else relative, so that the error names the file as the game does.
std::string soundPath(const std::string& name);

// True when path names a folder (through links).
bool isFolder(const std::string& path);

// The folder that holds the running program, "" when the system cannot say.
std::string programFolder();

// Both systems' readers: why a file of size bytes is not read (empty, or
// larger than maxBytes), or nothing when it may be.
std::string sizeRefusal(std::int64_t size, std::int64_t maxBytes);

}  // namespace platform::os
