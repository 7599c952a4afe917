#pragma once
// The mixer behind the one audio output: the open pieces, the shared
// synthesizer and the sequencer that feeds it (sequencer.h); it mixes them.
// The output's callback renders through it; the players change their pieces
// under its lock, briefly.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_format.h"
#include "platform/audio/piece_render.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/synth.h"
#include "platform/media/media_file.h"

namespace platform::audio {

// One open piece. Its data never changes once it has played (a sound is
// decoded just before it first plays); the rest changes only under the
// mixer's lock.
struct Voice {
    media::MediaData data;
    std::int64_t length = 0;  // frames
    int block = -1;           // the synthesizer's channel block; -1 for none
    std::int64_t pos = 0;     // what has been heard
    std::int64_t seq = 0;     // MIDI: where the sequencer stands, ahead of pos
    std::size_t next = 0;     // the next MIDI event to send
    bool playing = false;
    bool paused = false;
    // MIDI pieces rendered once (music_cache.h): the piece's key, its
    // rendering once there, and whether it streams from it now rather than
    // through the synthesizer. Waiting, a piece stands still until its
    // rendering is looked up. Ringing, what rang on after its end (from
    // frame ring on) still sounds, until the piece is stopped or rewound.
    std::uint64_t key = 0;
    std::shared_ptr<PieceSource> rendering;
    bool streaming = false;
    bool waiting = false;
    bool ringing = false;
    std::int64_t ring = 0;

    bool isMidi() const { return data.kind == media::MediaKind::Midi; }
    // Played through the synthesizer.
    bool synthesised() const { return isMidi() && !streaming; }
    bool atEnd() const { return pos == length; }
};

class Mixer {
public:
    // The mixer's lock, which advances time: while the mixer keeps real time
    // itself (the silent output), taking it first moves the sounding pieces
    // on to now, so that whoever looks at a piece sees where it stands
    // without a thread having to wake up all the time to move them.
    class AdvancingLock {
    public:
        void lock();
        void unlock() { mutex_.unlock(); }

    private:
        friend class Mixer;
        explicit AdvancingLock(Mixer& mixer) : mixer_(mixer) {}
        Mixer& mixer_;
        std::mutex mutex_;
    };

    static Mixer& instance();

    AdvancingLock& advancingLock() { return lock_; }

    // Without the lock held.
    void add(Voice& voice);
    void remove(Voice& voice);
    // Loads the synthesizer once, when a MIDI piece must really sound.
    void wantSynth();
    // Loads it now, once, whatever is open (an output about to start).
    void ensureSynth();
    // From now on real time moves the sounding pieces on, silently; or no longer.
    void keepRealTime(bool keep);
    // The rendering of the pieces of key: each streams from it from its next
    // start (at once if it has not sounded yet).
    void offerRendering(std::uint64_t key, const std::shared_ptr<PieceSource>& rendering);
    // The pieces of key waiting for their lookup play through the
    // synthesizer. False, with nothing changed, while a real output wants the
    // synthesizer and it has not been loaded: load it, then ask again.
    bool releaseWaiting(std::uint64_t key);
    // A piece went on through the synthesizer from its middle while there
    // was none: load it (not on the UI thread, not in the device's callback).
    bool synthMissing();
    // Fills out with the next frames of the mix (interleaved stereo, any
    // number) and moves the sounding pieces on: whether anything is left to
    // sound.
    bool mix(float* out, int frames);
    // Nothing playing and nothing left ringing now.
    bool idleNow();

    // With the lock held.
    void rewind(Voice& voice);
    void halt(Voice& voice);
    // Sets a piece playing from where it stands, paused no longer; one
    // playing goes on as it is.
    void start(Voice& voice);
    // Adds every sounding piece into out (interleaved stereo, at most
    // kMaxBlockFrames) and moves it on by frames.
    void render(float* out, int frames);
    // Moves every sounding piece on by frames, silently.
    void advance(std::int64_t frames);
    // Nothing playing and nothing left ringing in the synthesizer.
    bool idle() const;
    // Whether the synthesizer has been loaded.
    bool hasSynth() const { return synth_ != nullptr; }

private:
    Mixer();
    void stream(Voice& voice, float* out, int frames);
    void continueSynthesised(Voice& voice);
    void ended(Voice& voice);
    void catchUp();

    AdvancingLock lock_{*this};
    std::vector<Voice*> voices_;
    std::array<bool, Synth::kBlocks> blockUsed_{};
    std::unique_ptr<Synth> synth_;
    bool synthWanted_ = false;
    bool synthTried_ = false;
    bool synthMissing_ = false;
    std::once_flag synthLoaded_;
    bool keepingTime_ = false;
    std::chrono::steady_clock::time_point timeBase_;
    std::int64_t framesKept_ = 0;
    Sequencer sequencer_{voices_, synth_};
};

}  // namespace platform::audio
