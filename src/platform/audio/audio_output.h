#pragma once
// The one audio output that every MediaPlayer mixes into.

#include <chrono>
#include <cstdint>

namespace platform::audio {

// From now on MIDI pieces are rendered once and kept in the user's cache
// (music_cache.h): for the game, before its first piece opens. Starting a
// real output does it too.
void renderMusicOnce();
// The real output: an SDL audio device; where none can be opened, a silent
// output that keeps real time (one line on standard error, no error box).
void startDevice();
// The same, opened on a worker thread while the caller goes on: players can
// be opened and played meanwhile, and their pieces start moving once the
// output runs (with a device, once the synthesizer is loaded, so that the
// music sounds from its first note).
void startDeviceInBackground();
// A silent output that moves only with advanceVirtual (replay driver, tests).
void startVirtual();
// Virtual time moved by ms: sounding pieces advance by that much.
void advanceVirtual(std::int64_t ms);
// Renders the next frames of the mix into out, interleaved stereo floats at
// 44.1 kHz, and moves the sounding pieces on; MIDI is synthesised. For tests
// and tools, while no device runs.
void renderForTest(float* out, int frames);
// Closes the output; players stay usable and keep time no more.
void shutdown();
// A piece was set playing: a device resting after a silence opens again.
// Called without the mixer's lock; cheap when the device runs.
void wakeOutput();
// Whether an SDL device is open and running now.
bool deviceRunning();
// How long a device plays silence before it rests (5 s; tests shorten it).
void restDeviceAfter(std::chrono::milliseconds silence);

}  // namespace platform::audio
