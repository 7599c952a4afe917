/*
 * Tells a sound's kind from its first bytes and passes it to the matching parser. loadMedia gets
 * the bytes from a named file, decodeMedia from memory, and both go through checkMedia. A failure
 * returns false, and its text is wrapped in a wider one on the way up.
 */
#include "platform/media/media_file.h"

#include <algorithm>
#include <string_view>

#include "platform/os/fail.h"
#include "platform/os/file.h"

namespace platform::media {
namespace {

using os::fail;

// The size is tested first, so the comparison cannot run past the end of a short file.
bool startsWith(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view magic) {
    return bytes.size() >= offset + magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin() + offset,
                      [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

}  // namespace

bool checkMedia(std::vector<std::uint8_t> bytes, MediaData& media, std::string& error) {
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) {
        media.kind = MediaKind::Wave;
        if (checkWav(std::move(bytes), media.sound, error)) return true;
        // The parser's reason is still in error while the longer text is built around it.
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
    // Copies the bytes, since checkMedia takes a vector of its own to move from.
    if (!checkMedia({bytes.begin(), bytes.end()}, media, error)) return false;
    finishDecoding(media.sound);
    return true;
}

bool loadMedia(const std::string& name, MediaData& media, std::string& error) {
    const std::string path = os::soundPath(name);
    std::vector<std::uint8_t> bytes;
    if (os::readFile(path, kMaxFileBytes, bytes, error) &&
        checkMedia(std::move(bytes), media, error))
        return true;
    error = "Cannot open the sound file \"" + path + "\": " + error + ".";
    return false;
}

}  // namespace platform::media
