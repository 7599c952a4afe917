/*
 * Reads whole files through POSIX calls and answers what stands behind a path or descriptor.
 * readFile opens first and then judges the open descriptor with fstat, so the file checked is the
 * very one read even if the path is replaced meanwhile. Refusals and system errors come back as
 * short text for the caller to show, and nothing is kept between calls.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/os/fail.h"
#include "platform/os/file.h"

namespace platform::os {
namespace {

// Owns one descriptor and closes it on whichever return readFile takes. It cannot be copied, since
// two owners would close the same number twice.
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

bool readFile(const std::string& path, std::int64_t maxBytes, std::vector<std::uint8_t>& bytes,
              std::string& error) {
    if (path.empty()) return fail(error, "no file name");
    // Non-blocking, so that a FIFO cannot hang the open; its type is refused below.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return fail(error, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(error, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail(error, "it is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail(error, "it is not a regular file");
    if (std::string refusal = sizeRefusal(st.st_size, maxBytes); !refusal.empty())
        return fail(error, std::move(refusal));
    bytes.resize(std::size_t(st.st_size));
    std::size_t done = 0;
    // read may deliver less than asked: of 10 bytes, a first read of 6 leaves done at 6, and the
    // next asks for 4 at offset 6.
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was read; done is unchanged, so the same read is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(error, std::strerror(errno));
        if (n == 0) break;  // shrank while we read
        done += std::size_t(n);
    }
    // Cuts the unread tail when the file shrank; bytes added after fstat are not read.
    bytes.resize(done);
    return true;
}

std::string streamRefusal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode))
        return "it is neither a regular file nor a pipe";
    return {};
}

bool isRegularFile(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string programFolder() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink reports no truncation, so a result that fills the buffer may be cut short and is
    // refused.
    if (n <= 0 || std::size_t(n) >= path.size()) return {};
    path.resize(std::size_t(n));
    return path.substr(0, path.rfind('/'));
}

std::string nativePath(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void writeStandardOutputAsBytes() {}

}  // namespace platform::os
