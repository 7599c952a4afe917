#include "platform/audio/piece_render.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/audio/synth.h"

namespace platform::audio {
namespace {

std::int16_t sampleOf(float value) {
    return std::int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

void append(std::vector<std::int16_t>& samples, const std::vector<float>& run, int frames) {
    for (int i = 0; i < frames * kChannels; ++i) samples.push_back(sampleOf(run[std::size_t(i)]));
}

}  // namespace

// The mixer fills its ring kAheadFrames at a time from a piece's start and
// cuts each fill at the piece's events (Mixer::sequence); the synthesizer's
// output depends on where it is asked, so the same cuts are made here.
bool renderPiece(const media::MidiSequence& piece, Synth& synth, RenderedPiece& out,
                 const std::atomic<bool>* stop) {
    constexpr int kBlock = 0;
    const auto& events = piece.events;
    out.length = piece.frames;
    out.samples.clear();
    // Room for it all at once: growing would copy it, twice its size at a time.
    out.samples.reserve(std::size_t(piece.frames + kMaxRingFrames + kAheadFrames) * kChannels);
    synth.resetBlock(kBlock);
    std::vector<float> run(std::size_t(kAheadFrames) * kChannels);
    std::int64_t seq = 0;
    std::size_t next = 0;
    auto dispatchDue = [&] {
        while (next < events.size() && events[next].frame <= seq) {
            const media::MidiEvent& e = events[next++];
            synth.send(kBlock, e.status, e.data1, e.data2);
        }
    };
    std::int64_t ringing = 0;
    while (seq < piece.frames || (synth.sounding() && ringing < kMaxRingFrames)) {
        if (stop && stop->load(std::memory_order_relaxed)) return false;
        int done = 0;
        while (done < kAheadFrames) {
            std::int64_t step = kAheadFrames - done;
            const bool sequencing = seq < piece.frames;
            if (sequencing) {
                dispatchDue();
                const std::int64_t until = next < events.size()
                                               ? std::min(events[next].frame, piece.frames)
                                               : piece.frames;
                step = std::min(step, until - seq);
            }
            synth.renderOrSilence(run.data() + done * kChannels, int(step));
            if (sequencing) {
                seq += step;
                if (seq >= piece.frames) {
                    // Events due at the very end still count, and the notes are released.
                    dispatchDue();
                    synth.notesOff(kBlock);
                }
            }
            done += int(step);
        }
        append(out.samples, run, kAheadFrames);
        ringing = std::max<std::int64_t>(0, out.frames() - piece.frames);
    }
    const std::int64_t keep = std::min(out.frames(), piece.frames + kMaxRingFrames);
    out.samples.resize(std::size_t(keep) * kChannels);
    return true;
}

std::vector<std::uint8_t> wavFile(std::span<const std::int16_t> samples) {
    std::vector<std::uint8_t> bytes;
    auto text = [&bytes](std::string_view s) { bytes.insert(bytes.end(), s.begin(), s.end()); };
    auto number = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(std::uint8_t(value >> (8 * i)));
    };
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    text("RIFF");
    number(36 + dataBytes, 4);
    text("WAVEfmt ");
    number(16, 4);
    number(1, 2);  // PCM
    number(kChannels, 2);
    number(kRate, 4);
    number(kRate * kChannels * 2, 4);
    number(kChannels * 2, 2);
    number(16, 2);
    text("data");
    number(dataBytes, 4);
    for (std::int16_t s : samples) number(std::uint16_t(s), 2);
    return bytes;
}

}  // namespace platform::audio
