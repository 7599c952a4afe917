#pragma once
// The one FluidSynth synthesizer that every MIDI player shares. Each player
// owns a block of 16 channels, so two pieces never disturb each other.

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio {

class Synth {
public:
    static constexpr int kBlocks = 4;
    // Voices sounding at most (FluidSynth's default of 256 it would look
    // through on every note). The pieces keep well below it, so no note of
    // theirs is ever cut short to make room for another.
    static constexpr int kPolyphony = 64;

    // Creates the synthesizer with the first General MIDI soundfont found;
    // null (with one line on standard error) when there is none.
    static std::unique_ptr<Synth> load();
    ~Synth();
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    // A channel message of a piece, on the piece's block.
    void send(int block, unsigned char status, unsigned char data1, unsigned char data2);
    // Releases every note of a block (at the natural end of a piece).
    void notesOff(int block);
    // Cuts every sound of a block at once (stop, pause, rewind, close).
    void soundOff(int block);
    // Soundless and at its defaults again, for a piece that starts anew.
    void resetBlock(int block);
    // Renders interleaved stereo at the output's rate, overwriting out (at
    // most kAheadFrames).
    void render(float* out, int frames);
    // The same while a voice sounds; otherwise silence, and the synthesizer
    // is not asked (it stands still).
    void renderOrSilence(float* out, int frames);
    // Throws away what is rendered but not yet handed out.
    void dropRest();
    bool sounding() const;
    int voices() const;

private:
    struct Handles;
    explicit Synth(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> h_;
    // The synthesizer runs at half the output's rate: each of its frames
    // makes two, the first half-way from the one before.
    std::vector<float> half_;
    float last_[2] = {};
    float owed_[2] = {};
    bool owing_ = false;
    std::int64_t rendered_ = 0;  // at the synthesizer's rate
};

}  // namespace platform::audio
