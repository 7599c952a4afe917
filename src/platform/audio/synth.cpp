#include "platform/audio/synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/audio/audio_format.h"
#include "platform/os/file.h"
#include "platform/os/shared_library.h"
#include "platform/os/soundfonts.h"

namespace platform::audio {
namespace {

constexpr int kChannelsPerBlock = 16;
constexpr int kDrumChannel = 9;
constexpr double kGain = 0.55;
// Notes fade out after their end in half the time the soundfont gives them
// (in timecents, added to its release). Most voices sounding at any moment
// are such tails, long sunk below the rest of the music, and the
// synthesizer's work grows with the voices.
constexpr float kReleaseOffset = -1200;

// What the synthesizer uses of FluidSynth. The library is opened on first
// use, not linked: it and the forty libraries it pulls in then load on the
// start-up worker, not before the window can show.
// clang-format off
#define KM_FLUID_FUNCTIONS(X) \
    X(fluid_set_log_function) X(new_fluid_settings) X(delete_fluid_settings) \
    X(fluid_settings_setnum) X(fluid_settings_setint) X(new_fluid_synth) X(delete_fluid_synth) \
    X(fluid_synth_sfload) X(fluid_synth_set_interp_method) X(fluid_synth_noteoff) \
    X(fluid_synth_noteon) X(fluid_synth_key_pressure) X(fluid_synth_cc) \
    X(fluid_synth_program_change) X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend) \
    X(fluid_synth_all_notes_off) X(fluid_synth_all_sounds_off) X(fluid_synth_set_channel_type) \
    X(fluid_synth_bank_select) X(fluid_synth_write_float) X(fluid_synth_get_active_voice_count) \
    X(fluid_synth_get_internal_bufsize) X(fluid_synth_set_gen)
// clang-format on

struct Fluid {
    KM_FLUID_FUNCTIONS(KM_LIBRARY_POINTER)
};

// Null, with one line on standard error, when FluidSynth cannot be loaded.
const Fluid* fluid() {
    static const Fluid* loaded = []() -> const Fluid* {
        static os::SharedLibrary library;
        static Fluid f;
        std::string why;
        if (!(library.open(KM_FLUIDSYNTH_SONAME, why) KM_FLUID_FUNCTIONS(KM_LIBRARY_BIND))) {
            std::fprintf(stderr, "kestrel-mazes: no FluidSynth (%s); music plays silently\n",
                         why.c_str());
            return nullptr;
        }
        // Only real errors reach standard error.
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            f.fluid_set_log_function(level, nullptr, nullptr);
        return &f;
    }();
    return loaded;
}

}  // namespace

struct Synth::Handles {
    const Fluid& f;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    explicit Handles(const Fluid& fluid) : f(fluid) {}
    ~Handles() {
        if (synth) f.delete_fluid_synth(synth);
        if (settings) f.delete_fluid_settings(settings);
    }
};

std::unique_ptr<Synth> Synth::load() {
    const Fluid* f = fluid();
    if (!f) return nullptr;
    auto h = std::make_unique<Handles>(*f);
    h->settings = f->new_fluid_settings();
    if (!h->settings) return nullptr;
    // Half the output's rate halves the synthesizer's work; the pieces keep
    // all they have below 11 kHz, which is nearly all of this soundfont.
    f->fluid_settings_setnum(h->settings, "synth.sample-rate", kRate / 2.0);
    f->fluid_settings_setint(h->settings, "synth.midi-channels", kBlocks * kChannelsPerBlock);
    f->fluid_settings_setnum(h->settings, "synth.gain", kGain);
    f->fluid_settings_setint(h->settings, "synth.polyphony", kPolyphony);
    // Only the instruments a piece chooses are read from the soundfont, when
    // it chooses them (a fraction of a millisecond each): half the loading
    // time at start-up and a third of its memory. Nor are they pinned.
    f->fluid_settings_setint(h->settings, "synth.dynamic-sample-loading", 1);
    f->fluid_settings_setint(h->settings, "synth.lock-memory", 0);
    // Reverb and chorus would cost more than all the voices of a piece
    // together; the pieces are meant to sound plain.
    f->fluid_settings_setint(h->settings, "synth.reverb.active", 0);
    f->fluid_settings_setint(h->settings, "synth.chorus.active", 0);
    h->synth = f->new_fluid_synth(h->settings);
    if (!h->synth) return nullptr;
    f->fluid_synth_set_interp_method(h->synth, -1, FLUID_INTERP_LINEAR);
    bool loaded = false;
    for (const std::string& path : os::soundfontPaths()) {
        if (os::isRegularFile(path.c_str()) &&
            f->fluid_synth_sfload(h->synth, path.c_str(), 1) != FLUID_FAILED) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        std::fputs("kestrel-mazes: no General MIDI soundfont found; music plays silently\n",
                   stderr);
        return nullptr;
    }
    std::unique_ptr<Synth> synth(new Synth(std::move(h)));
    for (int block = 0; block < kBlocks; ++block) synth->resetBlock(block);
    return synth;
}

Synth::Synth(std::unique_ptr<Handles> handles)
    : h_(std::move(handles)), half_((kAheadFrames / 2 + 1) * kChannels) {}
Synth::~Synth() = default;

void Synth::send(int block, unsigned char status, unsigned char data1, unsigned char data2) {
    const int channel = block * kChannelsPerBlock + (status & 0x0f);
    const Fluid& f = h_->f;
    fluid_synth_t* s = h_->synth;
    switch (status & 0xf0) {
        case 0x80:
            f.fluid_synth_noteoff(s, channel, data1);
            break;
        case 0x90:
            f.fluid_synth_noteon(s, channel, data1, data2);
            break;
        case 0xa0:
            f.fluid_synth_key_pressure(s, channel, data1, data2);
            break;
        case 0xb0:
            f.fluid_synth_cc(s, channel, data1, data2);
            break;
        case 0xc0:
            f.fluid_synth_program_change(s, channel, data1);
            break;
        case 0xd0:
            f.fluid_synth_channel_pressure(s, channel, data1);
            break;
        case 0xe0:
            f.fluid_synth_pitch_bend(s, channel, data1 | data2 << 7);
            break;
        default:
            break;
    }
}

void Synth::notesOff(int block) {
    for (int c = 0; c < kChannelsPerBlock; ++c)
        h_->f.fluid_synth_all_notes_off(h_->synth, block * kChannelsPerBlock + c);
}

void Synth::soundOff(int block) {
    for (int c = 0; c < kChannelsPerBlock; ++c) {
        h_->f.fluid_synth_all_notes_off(h_->synth, block * kChannelsPerBlock + c);
        h_->f.fluid_synth_all_sounds_off(h_->synth, block * kChannelsPerBlock + c);
    }
}

void Synth::resetBlock(int block) {
    soundOff(block);
    const Fluid& f = h_->f;
    fluid_synth_t* s = h_->synth;
    for (int c = 0; c < kChannelsPerBlock; ++c) {
        const int channel = block * kChannelsPerBlock + c;
        // Only channel 10 of the first 16 is a drum channel by default.
        f.fluid_synth_set_channel_type(
            s, channel, c == kDrumChannel ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
        f.fluid_synth_cc(s, channel, 121, 0);  // reset all controllers
        f.fluid_synth_cc(s, channel, 7, 100);  // volume and pan, which that leaves alone
        f.fluid_synth_cc(s, channel, 10, 64);
        f.fluid_synth_set_gen(s, channel, GEN_VOLENVRELEASE, kReleaseOffset);
        f.fluid_synth_bank_select(s, channel, c == kDrumChannel ? 128 : 0);
        f.fluid_synth_program_change(s, channel, 0);
    }
}

void Synth::render(float* out, int frames) {
    int done = 0;
    if (owing_ && frames > 0) {
        out[0] = owed_[0];
        out[1] = owed_[1];
        owing_ = false;
        done = 1;
    }
    const int halves = (frames - done + 1) / 2;
    float* half = half_.data();
    h_->f.fluid_synth_write_float(h_->synth, halves, half, 0, 2, half, 1, 2);
    rendered_ += halves;
    for (int i = 0; i < halves; ++i) {
        const float* now = half + i * kChannels;
        for (int c = 0; c < kChannels; ++c) out[done * kChannels + c] = (last_[c] + now[c]) / 2;
        ++done;
        if (done < frames) {
            for (int c = 0; c < kChannels; ++c) out[done * kChannels + c] = now[c];
            ++done;
        } else {
            owed_[0] = now[0];
            owed_[1] = now[1];
            owing_ = true;
        }
        last_[0] = now[0];
        last_[1] = now[1];
    }
}

void Synth::renderOrSilence(float* out, int frames) {
    if (sounding())
        render(out, frames);
    else
        std::fill(out, out + frames * kChannels, 0.0f);
}

// FluidSynth renders whole blocks and hands them out as asked; events take
// effect from the next block on. The rest of the block it is in was made
// for frames that are thrown away.
void Synth::dropRest() {
    const int block = h_->f.fluid_synth_get_internal_bufsize(h_->synth);
    const int rest = int((block - rendered_ % block) % block);
    if (rest > 0) {
        float* half = half_.data();
        h_->f.fluid_synth_write_float(h_->synth, rest, half, 0, 2, half, 1, 2);
        rendered_ += rest;
        last_[0] = half[(rest - 1) * kChannels];
        last_[1] = half[(rest - 1) * kChannels + 1];
    }
    owing_ = false;
}

bool Synth::sounding() const {
    return voices() > 0;
}

int Synth::voices() const {
    return h_->f.fluid_synth_get_active_voice_count(h_->synth);
}

}  // namespace platform::audio
