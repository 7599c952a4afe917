/*
 * Reads a sound file from disk and recognises it by its first bytes, not by its name. loadMedia
 * chains the steps: pathFromName, readFile, then checkMedia, which hands the bytes to the WAV or
 * MIDI parser. A WAV file comes out checked but undecoded, and finishDecoding must run before its
 * samples exist; decodeMedia does both for bytes already in memory. Each layer puts its own
 * context in front of the error text from below.
 */
#include "platform/media_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace platform::media {
namespace {

// text is taken by value, so a caller may build it from error itself, as checkMedia does, before
// error is overwritten.
bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// The length is tested first, so short input gives false and is never read past its end.
bool startsWith(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view magic) {
    return bytes.size() >= offset + magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin() + offset,
                      [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

// Closes the descriptor on each way out of readFile. Copying is forbidden because two owners would
// close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string pathFromName(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    if (path.empty()) return fail(error, "no file name");
    // Non-blocking, so that a FIFO cannot hang the open; its type is refused below.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return fail(error, std::strerror(errno));
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file being judged is the one read below
    // even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) return fail(error, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail(error, "it is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail(error, "it is not a regular file");
    if (st.st_size == 0) return fail(error, "the file is empty");
    // Checked before the resize, which keeps the allocation within kMaxFileBytes.
    if (st.st_size > kMaxFileBytes)
        return fail(error, "the file is too large (" + std::to_string(st.st_size) +
                               " bytes, at most " + std::to_string(kMaxFileBytes >> 20) + " MiB)");
    bytes.resize(std::size_t(st.st_size));
    std::size_t done = 0;
    // One read may return less than was asked for, so done moves on until the size seen by fstat
    // is reached. Bytes appended to the file after that are not read.
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(error, std::strerror(errno));
        if (n == 0) break;  // shrank while we read
        done += std::size_t(n);
    }
    // Cuts off the zeros that resize put where a shrunken file had no more bytes.
    bytes.resize(done);
    return true;
}

bool checkMedia(std::vector<std::uint8_t> bytes, MediaData& media, std::string& error) {
    // Bytes 4 to 7, between the two marks, hold the RIFF size and are not compared.
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) {
        // kind is set before the parser runs, so after a failure media may already be changed and
        // should not be used.
        media.kind = MediaKind::Wave;
        if (checkWav(std::move(bytes), media.sound, error)) return true;
        return fail(error, "bad WAV file: " + error);
    }
    if (startsWith(bytes, 0, "MThd")) {
        media.kind = MediaKind::Midi;
        if (parseMidi(bytes, media.midi, error)) return true;
        return fail(error, "bad MIDI file: " + error);
    }
    return fail(error, "neither a WAV file nor a Standard MIDI File");
}

bool decodeMedia(std::span<const std::uint8_t> bytes, MediaData& media, std::string& error) {
    if (!checkMedia({bytes.begin(), bytes.end()}, media, error)) return false;
    // For a MIDI file checkMedia leaves sound alone, so with a fresh media there are no pending
    // bytes and this does nothing.
    finishDecoding(media.sound);
    return true;
}

bool loadMedia(const std::string& name, MediaData& media, std::string& error) {
    const std::string path = pathFromName(name);
    std::vector<std::uint8_t> bytes;
    if (readFile(path, bytes, error) && checkMedia(std::move(bytes), media, error)) return true;
    error = "Cannot open the sound file \"" + path + "\": " + error + ".";
    return false;
}

}  // namespace platform::media
