#pragma once
// The user's cache folder: files the game can make again, kept between runs.

#include <cstdint>
#include <span>
#include <string>

namespace platform::os {

// The game's folder in the user's cache: $XDG_CACHE_HOME, else ~/.cache, on
// POSIX systems; %LOCALAPPDATA% on Windows; with "kestrel-mazes" appended.
// Empty when there is no such place. Not created here.
std::string cacheFolder();

// Writes bytes as the file path (its folders made as needed) so that no
// reader ever sees it half written: into a file of its own beside it, then
// renamed over it. Two writers of the same file leave one whole file. On
// failure nothing is left behind and error says why.
// The file is head, then body.
bool replaceFile(const std::string& path, std::span<const std::uint8_t> head,
                 std::span<const std::uint8_t> body, std::string& error);

// What tells one state of a file from another: its size and modification
// time; empty when there is no such file.
std::string fileStamp(const std::string& path);

// Hands memory freed since back to the system where the allocator keeps it
// for later (glibc's pools); nothing elsewhere.
void giveBackFreedMemory();

}  // namespace platform::os
