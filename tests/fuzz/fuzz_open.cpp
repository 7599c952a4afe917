// libFuzzer entry over the open path: any bytes, told apart and parsed as
// WAV or Standard MIDI File. Whatever parses must also make sense.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/media/media_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::media;
    MediaData media;
    std::string error;
    if (!decodeMedia(std::span<const std::uint8_t>(data, size), media, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (media.kind == MediaKind::Wave) {
        const DecodedSound& s = media.sound;
        if (s.samples.size() != std::size_t(s.frames) * std::size_t(s.channels)) __builtin_trap();
    } else {
        std::int64_t last = 0;
        for (const MidiEvent& e : media.midi.events) {
            if (e.frame < last || e.frame > media.midi.frames || e.status < 0x80 ||
                e.status >= 0xf0)
                __builtin_trap();
            last = e.frame;
        }
    }
    return 0;
}
