/*
 * Loads a whole script into memory from a named file or standard input. readScriptText picks the
 * stream and names it for messages, readText checks and reads it, and a failure comes back as text
 * in reason.
 */
#include "tools/replay/input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/os/file.h"
#include "tools/replay/script.h"

namespace replay {
namespace {

// A folder, a terminal or a device (/dev/zero never ends) is refused at once.
bool readText(std::FILE* in, std::string& text, std::string& reason) {
    reason = platform::os::streamRefusal(fileno(in));
    if (!reason.empty()) return false;
    try {
        char chunk[1 << 16];
        // The size is tested before each read, so a text can pass the limit; readScript then sees
        // that it is too large and refuses it.
        while (text.size() <= kMaxScriptBytes) {
            const std::size_t n = std::fread(chunk, 1, sizeof chunk, in);
            text.append(chunk, n);
            // A short read means end of file or an error; ferror below tells them apart.
            if (n < sizeof chunk) break;
        }
    } catch (const std::bad_alloc&) {
        reason = "not enough memory";
        return false;
    }
    if (std::ferror(in)) {
        reason = errno ? std::strerror(errno) : "read error";
        return false;
    }
    return true;
}

}  // namespace

ScriptText readScriptText(const char* file) {
    ScriptText script;
    if (!file || std::strcmp(file, "-") == 0) {
        script.name = "standard input";
        if (!readText(stdin, script.text, script.reason) && script.reason.empty())
            script.reason = "read error";
        return script;
    }
    script.name = file;
    // Cleared so that a value left by an earlier call is not reported as the reason.
    errno = 0;
    if (std::FILE* in = std::fopen(file, "rb")) {
        if (!readText(in, script.text, script.reason) && script.reason.empty())
            script.reason = "read error";
        std::fclose(in);
    } else {
        script.reason = errno ? std::strerror(errno) : "cannot be opened";
    }
    return script;
}

}  // namespace replay
