#pragma once
// Standard MIDI Files (format 0 and 1): parsed and checked at open into one
// list of channel events timed in output frames, ready for the sequencer.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::media {

struct MidiEvent {
    std::int64_t frame;   // at kRate from the start of the piece
    std::uint8_t status;  // a channel message: kind in the high nibble, channel in the low
    std::uint8_t data1;
    std::uint8_t data2;
};

struct MidiSequence {
    std::vector<MidiEvent> events;  // in time order
    std::int64_t frames = 0;        // time of the last event, ends of track included
};

inline constexpr int kMaxTracks = 256;
inline constexpr std::size_t kMaxEvents = 1u << 20;
inline constexpr std::int64_t kMaxPieceSeconds = 3600;

// Any bytes are safe to pass; on failure error says what is wrong.
bool parseMidi(std::span<const std::uint8_t> bytes, MidiSequence& sequence, std::string& error);

}  // namespace platform::media
