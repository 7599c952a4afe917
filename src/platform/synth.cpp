/*
 * Plays MIDI messages on one FluidSynth synthesizer and renders the result as stereo float
 * samples. The channels are split into kBlocks groups of 16; a block number picks the group that
 * send, notesOff, soundOff and resetBlock act on, so one block can be silenced or reset while the
 * others play on. load sets everything up and returns null when a step fails, and render mixes all
 * blocks into a single output.
 */
#include "platform/synth.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/audio_format.h"

namespace platform::audio {
namespace {

// The General MIDI soundfonts Debian installs, in order of preference.
constexpr const char* kSoundfonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};
constexpr int kChannelsPerBlock = 16;
// MIDI counts channels from 1, so its channel 10 is index 9 here.
constexpr int kDrumChannel = 9;
constexpr double kGain = 0.55;

bool isFile(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// A null handler drops the messages of its level. The handlers belong to the whole process, not to
// one Synth.
void quietLog() {
    // Only real errors reach standard error.
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
}

}  // namespace

// Owns both FluidSynth objects. The synthesizer uses the settings, so it is deleted first; null
// members are skipped, which lets load return halfway through.
struct Synth::Handles {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Handles() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

std::unique_ptr<Synth> Synth::load() {
    quietLog();
    auto h = std::make_unique<Handles>();
    h->settings = new_fluid_settings();
    if (!h->settings) return nullptr;
    // These take effect when the synthesizer is created, so they are set before new_fluid_synth.
    fluid_settings_setnum(h->settings, "synth.sample-rate", kRate);
    fluid_settings_setint(h->settings, "synth.midi-channels", kBlocks * kChannelsPerBlock);
    fluid_settings_setnum(h->settings, "synth.gain", kGain);
    h->synth = new_fluid_synth(h->settings);
    if (!h->synth) return nullptr;
    bool loaded = false;
    for (const char* path : kSoundfonts) {
        // Testing the path first keeps FluidSynth from logging an error for each soundfont that is
        // not installed.
        if (isFile(path) && fluid_synth_sfload(h->synth, path, 1) != FLUID_FAILED) {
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
    // Comes after the soundfont is loaded, because the program changes in resetBlock pick their
    // instruments from it.
    for (int block = 0; block < kBlocks; ++block) synth->resetBlock(block);
    return synth;
}

Synth::Synth(std::unique_ptr<Handles> handles) : h_(std::move(handles)) {}
Synth::~Synth() = default;

void Synth::send(int block, unsigned char status, unsigned char data1, unsigned char data2) {
    // The low four bits are the channel within the block: status 0x99 in block 1 is a note-on for
    // channel 16 + 9 = 25.
    const int channel = block * kChannelsPerBlock + (status & 0x0f);
    fluid_synth_t* s = h_->synth;
    switch (status & 0xf0) {
        case 0x80:
            fluid_synth_noteoff(s, channel, data1);
            break;
        case 0x90:
            fluid_synth_noteon(s, channel, data1, data2);
            break;
        case 0xa0:
            fluid_synth_key_pressure(s, channel, data1, data2);
            break;
        case 0xb0:
            fluid_synth_cc(s, channel, data1, data2);
            break;
        case 0xc0:
            fluid_synth_program_change(s, channel, data1);
            break;
        case 0xd0:
            fluid_synth_channel_pressure(s, channel, data1);
            break;
        case 0xe0:
            // The bend has 14 bits, low seven first: data1 0 and data2 64 give 8192, the centre.
            fluid_synth_pitch_bend(s, channel, data1 | data2 << 7);
            break;
        // System messages (0xf0 and up) have no channel and are ignored.
        default:
            break;
    }
}

// Releases the notes, which then fade out; soundOff also cuts the fading.
void Synth::notesOff(int block) {
    for (int c = 0; c < kChannelsPerBlock; ++c)
        fluid_synth_all_notes_off(h_->synth, block * kChannelsPerBlock + c);
}

void Synth::soundOff(int block) {
    for (int c = 0; c < kChannelsPerBlock; ++c) {
        fluid_synth_all_notes_off(h_->synth, block * kChannelsPerBlock + c);
        fluid_synth_all_sounds_off(h_->synth, block * kChannelsPerBlock + c);
    }
}

// The order matters: sound stops before the channel changes, and the bank is chosen before the
// program change that applies it. Drum channels take bank 128, where percussion lives.
void Synth::resetBlock(int block) {
    soundOff(block);
    for (int c = 0; c < kChannelsPerBlock; ++c) {
        const int channel = block * kChannelsPerBlock + c;
        // Only channel 10 of the first 16 is a drum channel by default.
        fluid_synth_set_channel_type(h_->synth, channel,
                                     c == kDrumChannel ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
        fluid_synth_cc(h_->synth, channel, 121, 0);  // reset all controllers
        fluid_synth_cc(h_->synth, channel, 7, 100);  // volume and pan, which that leaves alone
        fluid_synth_cc(h_->synth, channel, 10, 64);
        fluid_synth_bank_select(h_->synth, channel, c == kDrumChannel ? 128 : 0);
        fluid_synth_program_change(h_->synth, channel, 0);
    }
}

void Synth::render(float* out, int frames) {
    // Left starts at index 0 and right at 1, both stepping by 2, so the samples are interleaved
    // and out must hold 2 * frames floats.
    fluid_synth_write_float(h_->synth, frames, out, 0, 2, out, 1, 2);
}

bool Synth::sounding() const {
    // Released notes count until their voices have faded out.
    return fluid_synth_get_active_voice_count(h_->synth) > 0;
}

}  // namespace platform::audio
