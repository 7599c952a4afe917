#pragma once
// Reading a sound file for a player: the name as the game gives it, the file
// read safely whatever stands behind the name, the kind told from the bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/media/midi_file.h"
#include "platform/media/wav_decoder.h"

namespace platform::media {

enum class MediaKind { Wave, Midi };

struct MediaData {
    MediaKind kind = MediaKind::Wave;
    DecodedSound sound;  // for Wave
    MidiSequence midi;   // for Midi
};

// Larger files are refused before anything is read.
inline constexpr std::int64_t kMaxFileBytes = 128ll << 20;

// "snd\Gun.wav" → "snd/Gun.wav": a backslash separates folders.
std::string pathFromName(const std::string& name);

// RIFF/WAVE or Standard MIDI File, told from the content, checked whole; a
// WAV file's samples are left pending (finishDecoding).
bool checkMedia(std::vector<std::uint8_t> bytes, MediaData& media, std::string& error);
// The same, decoded at once.
bool decodeMedia(std::span<const std::uint8_t> bytes, MediaData& media, std::string& error);

// The whole open path, as checkMedia; error is a complete text naming the file.
bool loadMedia(const std::string& name, MediaData& media, std::string& error);

}  // namespace platform::media
