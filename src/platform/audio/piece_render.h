#pragma once
// A MIDI piece rendered once to PCM, as the mixer plays it through the
// synthesizer: the same events on the same frames, the notes released at the
// piece's end and left to ring out.

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio_format.h"
#include "platform/media/midi_file.h"

namespace platform::audio {

class Synth;

struct RenderedPiece {
    std::int64_t length = 0;            // the piece's own frames; its position's end
    std::vector<std::int16_t> samples;  // interleaved stereo: the piece, then its ringing out

    std::int64_t frames() const { return std::int64_t(samples.size() / kChannels); }
};

// A rendering as the mixer plays it, a run of frames at a time: read from
// the cache as it plays, checked as it is read.
class PieceSource {
public:
    virtual ~PieceSource() = default;
    // Adds frames from .. from + n - 1 (below frames) into out, interleaved
    // stereo. False when a part of them cannot be read or is not what was
    // written: what follows that part is not added.
    virtual bool addTo(float* out, std::int64_t from, int n) = 0;

    std::int64_t length = 0;  // the piece's own frames
    std::int64_t frames = 0;  // with its ringing out
};

// What rings on after a piece is kept this long at most: the music loop
// restarts a piece, and cuts what still rings, within about a second.
inline constexpr std::int64_t kMaxRingFrames = 5 * std::int64_t(kRate);

// Renders piece on block 0 of a synthesizer that has played nothing, in the
// runs the mixer renders it in when it plays from its start. False (out
// unfinished) when stop is set meanwhile.
bool renderPiece(const media::MidiSequence& piece, Synth& synth, RenderedPiece& out,
                 const std::atomic<bool>* stop = nullptr);

// One sample as the mixer adds it.
inline float sampleValue(std::int16_t sample) {
    return float(sample) * (1.0f / 32767.0f);
}

// The rendering as a 16-bit stereo WAV file at the output's rate.
std::vector<std::uint8_t> wavFile(std::span<const std::int16_t> samples);

}  // namespace platform::audio
