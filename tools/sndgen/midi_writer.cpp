/*
 * Collects timed MIDI events and serializes them as a Standard MIDI File. Events may be added in
 * any order of time: each is stored with its absolute tick, and chunk sorts them and turns ticks
 * into the distances the format wants. midiFile writes the header and then each track's chunk.
 */
#include "midi_writer.h"

#include <algorithm>
#include <stdexcept>

namespace sndgen {
namespace {

// Seven bits a byte, high group first, with the top bit set on all but the last: 480 becomes 0x83
// 0x60. Four bytes hold values below 2^28.
void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[4];
    int n = 0;
    do {
        bytes[n++] = value & 0x7f;
        value >>= 7;
    } while (value && n < 4);
    while (n > 1) out.push_back(bytes[--n] | 0x80);
    out.push_back(bytes[0]);
}

void putBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}

void putChunk(std::vector<std::uint8_t>& out, const char* id,
              const std::vector<std::uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    putBig(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

// Data bytes must stay below 128, as a set top bit marks a status byte.
std::uint8_t byte(int v) {
    return std::uint8_t(std::clamp(v, 0, 127));
}

}  // namespace

MidiTrack::MidiTrack(std::string name) {
    std::vector<std::uint8_t> meta = {0xff, 0x03, std::uint8_t(name.size())};
    meta.insert(meta.end(), name.begin(), name.end());
    add(0, 0, std::move(meta));
}

// order ranks events on the same tick: name, tempo and meter 0, programs and controls 1, note ends
// 2, note starts 3.
void MidiTrack::add(std::int64_t tick, int order, std::vector<std::uint8_t> bytes) {
    if (tick < 0) throw std::logic_error("an event before the start");
    events_.push_back({tick, order, std::move(bytes)});
    end_ = std::max(end_, tick);
}

// A start with velocity 0 would count as a note end, hence at least 1. Ends rank before starts, so
// a key struck again on the tick it ends still sounds; for the same reason length must be above 0.
void MidiTrack::note(std::int64_t tick, std::int64_t length, int channel, int key, int velocity) {
    const auto ch = std::uint8_t(channel & 0x0f);
    add(tick, 3, {std::uint8_t(0x90 | ch), byte(key), byte(std::max(velocity, 1))});
    add(tick + length, 2, {std::uint8_t(0x80 | ch), byte(key), 64});
}

void MidiTrack::program(std::int64_t tick, int channel, int program) {
    add(tick, 1, {std::uint8_t(0xc0 | (channel & 0x0f)), byte(program)});
}

void MidiTrack::control(std::int64_t tick, int channel, int controller, int value) {
    add(tick, 1, {std::uint8_t(0xb0 | (channel & 0x0f)), byte(controller), byte(value)});
}

void MidiTrack::tempo(std::int64_t tick, int beatsPerMinute) {
    // Microseconds a quarter, in three bytes: 120 beats a minute give 500000, or 07 a1 20.
    const std::uint32_t micros = 60'000'000u / std::uint32_t(beatsPerMinute);
    add(tick, 0,
        {0xff, 0x51, 0x03, std::uint8_t(micros >> 16), std::uint8_t(micros >> 8),
         std::uint8_t(micros)});
}

void MidiTrack::meter(std::int64_t tick, int beats, int beatUnitPower) {
    add(tick, 0, {0xff, 0x58, 0x04, std::uint8_t(beats), std::uint8_t(beatUnitPower), 24, 8});
}

std::vector<std::uint8_t> MidiTrack::chunk() const {
    std::vector<Event> sorted = events_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    std::int64_t last = 0;
    for (const Event& e : sorted) {
        putVarLen(body, std::uint32_t(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    // The end marker waits until end_, so silence after the last note is kept.
    putVarLen(body, std::uint32_t(end_ - last));
    body.insert(body.end(), {0xff, 0x2f, 0x00});
    std::vector<std::uint8_t> out;
    putChunk(out, "MTrk", body);
    return out;
}

std::vector<std::uint8_t> midiFile(const std::vector<MidiTrack>& tracks, int ticksPerQuarter) {
    std::vector<std::uint8_t> header;
    putBig(header, 1, 2);
    putBig(header, std::uint32_t(tracks.size()), 2);
    putBig(header, std::uint32_t(ticksPerQuarter), 2);
    std::vector<std::uint8_t> out;
    putChunk(out, "MThd", header);
    for (const MidiTrack& t : tracks) {
        const std::vector<std::uint8_t> c = t.chunk();
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

}  // namespace sndgen
