/*
 * Moves one position forward through borrowed bytes, which must outlive the reader and the spans
 * and views it hands out. A read compares the size it wants with what remains before it touches
 * anything, so a failed one leaves position and output as they were. Numbers go through two shared
 * loops, one per byte order.
 */
#pragma once
// Bounds-checked reading of a file held in memory. Every read says whether
// the bytes were there, so a parser can never step past the end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform::media {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    bool skip(std::size_t n) {
        // Compared with the remainder, because pos_ + n could wrap for a huge n.
        if (n > remaining()) return false;
        pos_ += n;
        return true;
    }
    bool take(std::size_t n, std::span<const std::uint8_t>& out) {
        if (n > remaining()) return false;
        out = bytes_.subspan(pos_, n);
        pos_ += n;
        return true;
    }
    // A four-character chunk name.
    bool tag(std::string_view& out) {
        std::span<const std::uint8_t> raw;
        if (!take(4, raw)) return false;
        // A view into the file's own bytes, with no terminating zero.
        out = std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size());
        return true;
    }
    bool peek(std::uint8_t& v) const {
        if (remaining() == 0) return false;
        v = bytes_[pos_];
        return true;
    }
    bool u8(std::uint8_t& v) { return little(1, v); }
    bool u16le(std::uint16_t& v) { return little(2, v); }
    bool u32le(std::uint32_t& v) { return little(4, v); }
    bool u16be(std::uint16_t& v) { return big(2, v); }
    bool u32be(std::uint32_t& v) { return big(4, v); }

private:
    template <typename T>
    bool little(std::size_t n, T& v) {
        if (n > remaining()) return false;
        std::uint32_t r = 0;
        // Bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234. The 32-bit accumulator limits n to 4.
        for (std::size_t i = 0; i < n; ++i) r |= std::uint32_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += n;
        v = static_cast<T>(r);
        return true;
    }
    template <typename T>
    bool big(std::size_t n, T& v) {
        if (n > remaining()) return false;
        std::uint32_t r = 0;
        // Bytes 01 E0 give 0x01, then 0x01 << 8 | 0xE0 = 480.
        for (std::size_t i = 0; i < n; ++i) r = (r << 8) | bytes_[pos_ + i];
        pos_ += n;
        v = static_cast<T>(r);
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace platform::media
