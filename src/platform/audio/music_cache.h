#pragma once
// Each MIDI piece is synthesised once: rendered on a worker thread the first
// time it is opened, kept in the user's cache folder, and from then on
// streamed from there, so that the synthesizer need not be loaded at all.
// Until its rendering is there a piece plays through the synthesizer. Nothing
// read from the cache is trusted before it is checked whole.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/piece_render.h"

namespace platform::audio {

struct Voice;

namespace music_cache {

// Raise it whenever what the renderer makes changes: older files are then
// rendered anew.
inline constexpr std::uint32_t kRendererVersion = 1;

// Off until a real output starts (the replay driver and most tests never
// render). Tests switch it on for themselves.
void enable(bool on);

// For a MIDI voice about to be added to the mixer: with the cache on, gives
// it its key and has it wait for its lookup. False when the cache is not
// used for it.
bool prepare(Voice& voice);
// After the voice is in the mixer: looks its rendering up on the worker;
// renders it there when it is missing or unusable.
void lookUp(const Voice& voice);
// A piece is about to continue through the synthesizer: load it meanwhile.
void loadSynthSoon();
// Waits until the worker has nothing left to do (tests, tools).
void waitUntilIdle();
// Stops the worker; an unfinished rendering is dropped.
void stop();

// The key of a piece: its events, the soundfont and the renderer's version.
// Zero when there is no soundfont to render with.
std::uint64_t keyOf(const media::MidiSequence& piece);
// Where a piece of that key is kept; empty when there is no cache folder.
std::string pathOf(std::uint64_t key);
// The file that keeps a rendering.
std::vector<std::uint8_t> fileBytes(std::uint64_t key, const RenderedPiece& piece);
// The rendering of key kept in the cache, checked whole; null when there is
// none, or when the file is cut short, changed, or of another piece or
// renderer.
std::shared_ptr<PieceSource> open(std::uint64_t key);
// Writes it there; false on any failure, which is never fatal.
bool write(std::uint64_t key, const RenderedPiece& piece, std::string& error);

}  // namespace music_cache
}  // namespace platform::audio
