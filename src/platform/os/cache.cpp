/*
 * Finds the game's cache folder and replaces files in it whole. replaceFile writes to a uniquely
 * named file beside the target and renames it into place, so the target changes in one step. Paths
 * travel as UTF-8 strings and become fs::path inside, and filesystem errors come back as text or
 * an empty result.
 */
#include "platform/os/cache.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform::os {
namespace fs = std::filesystem;
namespace {

fs::path pathOf(const std::string& utf8) {
    // Going through char8_t tells fs::path the text is UTF-8; a plain string would be read in the
    // native narrow encoding, which on Windows may be another.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string textOf(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A name no other writer picks: other games, or other threads, may write the
// same file now. Drawn afresh each time, so that no state is shared.
std::string uniqueSuffix() {
    std::random_device random;
    // The shift binds tighter than ^, so one draw fills the high half and another the low, with
    // the clock mixed into both.
    const std::uint64_t draw =
        std::uint64_t(random()) << 32 ^ random() ^
        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return "." + std::to_string(draw) + ".part";
}

}  // namespace

std::string cacheFolder() {
#ifdef _WIN32
    const std::string base = environment("LOCALAPPDATA");
    if (base.empty()) return {};
    return textOf(pathOf(base) / "kestrel-mazes");
#else
    // With XDG_CACHE_HOME set to "cache" and HOME to "/home/u", the result is
    // "/home/u/.cache/kestrel-mazes".
    std::string base = environment("XDG_CACHE_HOME");
    // Relative paths are to be ignored, as the XDG base directories say.
    if (base.empty() || base[0] != '/') {
        const std::string home = environment("HOME");
        if (home.empty()) return {};
        base = home + "/.cache";
    }
    return base + "/kestrel-mazes";
#endif
}

bool replaceFile(const std::string& path, std::span<const std::uint8_t> head,
                 std::span<const std::uint8_t> body, std::string& error) {
    const fs::path target = pathOf(path);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // Kept in the target's own folder, because a rename cannot be relied on to work across file
    // systems.
    const fs::path part = pathOf(path + uniqueSuffix());
    bool written = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) {
            for (std::span<const std::uint8_t> part : {head, body})
                out.write(reinterpret_cast<const char*>(part.data()), std::streamsize(part.size()));
            // Closed by hand before fail is asked, since buffered bytes may not reach the disk
            // until then and a full disk would show up here.
            out.close();
            written = !out.fail();
        }
    }
    if (written) fs::rename(part, target, ec);
    if (!written || ec) {
        // The message is made before the remove, which overwrites ec.
        error = written ? ec.message() : "cannot write " + textOf(part);
        fs::remove(part, ec);
        return false;
    }
    return true;
}

std::string fileStamp(const std::string& path) {
    std::error_code ec;
    const fs::path p = pathOf(path);
    const auto size = fs::file_size(p, ec);
    if (ec) return {};
    const auto time = fs::last_write_time(p, ec);
    // The clock's starting point and step differ between standard libraries, so stamps should be
    // compared for equality and not read as dates.
    if (ec) return {};
    // The count is 128 bits wide in some libc++ builds (WebAssembly's).
    const auto ticks = static_cast<long long>(time.time_since_epoch().count());
    return std::to_string(size) + ":" + std::to_string(ticks);
}

void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace platform::os
