#pragma once
// The MIDI sequencer: sends each synthesised piece's events to the shared
// synthesizer on their very frame, and synthesises the music ahead of what
// has been heard into a ring, from which the mixer takes it. It works on the
// mixer's pieces and synthesizer, under the mixer's lock.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_format.h"
#include "platform/audio/synth.h"

namespace platform::audio {

struct Voice;

class Sequencer {
public:
    // The mixer's pieces and its synthesizer (null until it is loaded).
    Sequencer(const std::vector<Voice*>& voices, const std::unique_ptr<Synth>& synth)
        : voices_(voices), synth_(synth) {}

    // Adds the music of the next frames (at most kMaxBlockFrames) into out
    // and moves the synthesised pieces on by that much.
    void render(float* out, int frames);
    // Moves on silently: what waits in the ring passes first.
    void skip(std::int64_t frames);
    // A piece moved on silently to pos: its sequencer follows, skipping the
    // events on the way.
    static void follow(Voice& voice);
    // What waits in the ring was made for the pieces as they stood: a piece
    // that changes drops it.
    void dropAhead(Voice& changed);
    // The piece goes on through the synthesizer from where it has been
    // heard, its channels set as the events before that point set them.
    void continueFrom(Voice& voice);
    // The channels of a piece's block as the events before its next one set
    // them, without a note.
    void setChannels(Voice& voice);

private:
    void sequence(float* out, int frames);
    void dispatchDue(Voice& voice);

    const std::vector<Voice*>& voices_;
    const std::unique_ptr<Synth>& synth_;
    // The music sequenced and synthesised ahead, not yet heard: frames
    // aheadRead_ to aheadEnd_. Every MIDI piece playing has its sequencer
    // that far ahead of its position.
    std::array<float, kAheadFrames * kChannels> ahead_;  // untouched until music plays
    int aheadRead_ = 0;
    int aheadEnd_ = 0;
};

}  // namespace platform::audio
