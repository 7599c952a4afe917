#pragma once
// The mixer behind the one audio output: the open pieces, the shared
// synthesizer and the sequencer that feeds it. The output's callback renders
// through it; the players change their pieces under its lock, briefly.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_format.h"
#include "platform/media_file.h"
#include "platform/synth.h"

namespace platform::audio {

// One open piece. Its data never changes once added; the rest changes only
// under the mixer's lock.
struct Voice {
    media::MediaData data;
    std::int64_t length = 0;  // frames
    int block = -1;           // the synthesizer's channel block; -1 for none
    std::int64_t pos = 0;
    std::size_t next = 0;  // the next MIDI event
    bool playing = false;
    bool paused = false;

    bool isMidi() const { return data.kind == media::MediaKind::Midi; }
    bool atEnd() const { return pos == length; }
};

class Mixer {
public:
    static Mixer& instance();

    std::mutex& mutex() { return mutex_; }

    // Without the lock held.
    void add(Voice& voice);
    void remove(Voice& voice);
    // Loads the synthesizer once, when a MIDI piece must really sound.
    void wantSynth();
    void ensureSynth();

    // With the lock held.
    void rewind(Voice& voice);
    void halt(Voice& voice);
    // Adds every sounding piece into out (interleaved stereo, at most
    // kMaxBlockFrames) and moves it on by frames.
    void render(float* out, int frames);
    // Moves every sounding piece on by frames, silently.
    void advance(std::int64_t frames);

private:
    Mixer();
    void renderMidi(float* out, int frames);
    void dispatchDue(Voice& voice);
    void ended(Voice& voice);

    std::mutex mutex_;
    std::vector<Voice*> voices_;
    std::array<bool, Synth::kBlocks> blockUsed_{};
    std::unique_ptr<Synth> synth_;
    bool synthWanted_ = false;
    bool synthTried_ = false;
    std::array<float, kMaxBlockFrames * kChannels> scratch_{};
};

}  // namespace platform::audio
