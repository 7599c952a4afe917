/*
 * Turns a Standard MIDI File into one list of channel messages stamped with output frames.
 * parseMidi checks the header, then runs a TrackParser over each track chunk, which appends events
 * with absolute ticks to one shared list. timeEvents sorts that list and walks it once, converting
 * ticks to time under the tempo in force. Tempo changes and track ends travel in the same list,
 * but only shape the timing and length.
 */
#include "platform/media/midi_file.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/media/byte_reader.h"
#include "platform/media/sample_format.h"
#include "platform/os/fail.h"

namespace platform::media {
namespace {

constexpr std::uint32_t kDefaultTempo = 500000;  // µs per quarter note: 120 bpm

// An event of one track before the tracks are merged and timed.
struct TickEvent {
    // Counted from the start of the track, which makes events of different tracks comparable.
    std::uint64_t tick;
    std::uint32_t tempo;  // non-zero for a tempo change
    bool endOfTrack;
    std::uint8_t status, data1, data2;
};

using os::fail;

// A variable-length quantity of at most four bytes.
bool readVarLen(ByteReader& r, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t b = 0;
        if (!r.u8(b)) return false;
        // Seven bits a byte, high part first: 0x81 0x48 gives 1, then 1 << 7 | 0x48 = 200.
        value = (value << 7) | (b & 0x7f);
        if (!(b & 0x80)) return true;
    }
    // The fourth byte still asked for another, so the value would exceed 28 bits.
    return false;
}

// Program change and channel pressure carry one data byte, the other channel messages two. The
// answer holds only for a status below 0xf0, which parse() makes sure of.
int dataBytesOf(std::uint8_t status) {
    const std::uint8_t kind = status & 0xf0;
    return kind == 0xc0 || kind == 0xd0 ? 1 : 2;
}

// Reads the events of one track chunk. base is where the body starts in the file, so that error
// texts give file positions; out is shared by all tracks and must outlive the parser.
class TrackParser {
public:
    TrackParser(std::span<const std::uint8_t> body, std::size_t base, std::vector<TickEvent>& out)
        : r_(body), base_(base), out_(out) {}

    bool parse(std::string& error) {
        // Deltas of up to 28 bits add up here; a 32-bit total could wrap and spoil the later sort.
        std::uint64_t tick = 0;
        std::uint8_t running = 0;
        while (r_.remaining() > 0) {
            std::uint32_t delta = 0;
            if (!readVarLen(r_, delta)) return fail(error, "a bad delta time" + where());
            tick += delta;
            std::uint8_t status = 0;
            // Only peeked at, because under running status this byte belongs to channelEvent.
            if (!r_.peek(status)) return truncated(error);
            if (status < 0x80) {
                // Running status: the byte is already the first data byte.
                if (!running) return fail(error, "a data byte without a status" + where());
                status = running;
            } else {
                r_.skip(1);
            }
            if (status < 0xf0) {
                // Only a channel message sets the running status. Sysex and meta events clear it,
                // so a data byte straight after one of them is refused.
                running = status;
                if (!channelEvent(tick, status, error)) return false;
            } else if (status == 0xf0 || status == 0xf7) {
                running = 0;  // sysex is skipped
                std::uint32_t size = 0;
                if (!readVarLen(r_, size) || !r_.skip(size)) return truncated(error);
            } else if (status == 0xff) {
                running = 0;
                bool ended = false;
                if (!metaEvent(tick, ended, error)) return false;
                if (ended) return true;  // anything after the end of track is ignored
            } else {
                return fail(error, "an unknown event " + std::to_string(status) + where());
            }
            // Measures the shared list, so the limit covers all tracks together, tempo and end
            // entries included.
            if (out_.size() > kMaxEvents) return fail(error, "too many events");
        }
        out_.push_back({tick, 0, true, 0, 0, 0});  // a track may end without saying so
        return true;
    }

private:
    std::string where() const { return " at byte " + std::to_string(base_ + r_.offset()); }
    bool truncated(std::string& error) { return fail(error, "a track is truncated" + where()); }

    bool channelEvent(std::uint64_t tick, std::uint8_t status, std::string& error) {
        std::uint8_t data[2] = {0, 0};
        for (int i = 0; i < dataBytesOf(status); ++i) {
            if (!r_.u8(data[i])) return truncated(error);
            if (data[i] > 0x7f) return fail(error, "a data byte out of range" + where());
        }
        out_.push_back({tick, 0, false, status, data[0], data[1]});
        return true;
    }

    bool metaEvent(std::uint64_t tick, bool& ended, std::string& error) {
        std::uint8_t type = 0;
        std::uint32_t size = 0;
        std::span<const std::uint8_t> body;
        // The body is taken whole before the type is looked at, so types without a case below are
        // skipped.
        if (!r_.u8(type) || !readVarLen(r_, size) || !r_.take(size, body)) return truncated(error);
        if (type == 0x51) {
            if (size != 3)
                return fail(error, "a tempo event of " + std::to_string(size) + " bytes");
            // Bytes 07 A1 20 make 500000 µs per quarter note, 120 bpm.
            const std::uint32_t tempo = std::uint32_t(body[0]) << 16 | body[1] << 8 | body[2];
            // Zero must not reach the list, where it marks an event that is no tempo change.
            if (tempo == 0) return fail(error, "a tempo of zero" + where());
            out_.push_back({tick, tempo, false, 0, 0, 0});
        } else if (type == 0x2f) {
            out_.push_back({tick, 0, true, 0, 0, 0});
            ended = true;
        }
        return true;
    }

    ByteReader r_;
    std::size_t base_;
    std::vector<TickEvent>& out_;
};

// After a successful parse just one of microsPerTick and ticksPerQuarter is non-zero; timeEvents
// chooses its clock by that.
struct Header {
    std::uint16_t format = 0;
    std::uint16_t tracks = 0;
    double microsPerTick = 0;  // for SMPTE time, fixed
    std::uint16_t ticksPerQuarter = 0;
};

bool parseHeader(ByteReader& r, Header& h, std::string& error) {
    std::string_view id;
    std::uint32_t size = 0;
    std::span<const std::uint8_t> body;
    if (!r.tag(id) || id != "MThd") return fail(error, "not a Standard MIDI File");
    if (!r.u32be(size) || !r.take(size, body)) return fail(error, "the header is truncated");
    // Reads from the chunk's body alone: r is already past the whole chunk, so a header longer
    // than these three fields does no harm.
    ByteReader b(body);
    std::uint16_t division = 0;
    if (!b.u16be(h.format) || !b.u16be(h.tracks) || !b.u16be(division))
        return fail(error, "the header is too short");
    if (h.format > 1)
        return fail(error, "MIDI format " + std::to_string(h.format) + " is not supported");
    if (h.tracks == 0) return fail(error, "the file has no tracks");
    if (h.tracks > kMaxTracks)
        return fail(error, "too many tracks (" + std::to_string(h.tracks) + ")");
    if (h.format == 0 && h.tracks != 1)
        return fail(error, "a format 0 file with " + std::to_string(h.tracks) + " tracks");
    if (division & 0x8000) {
        // SMPTE time: frames per second (negative) and ticks per frame.
        const int fps = -static_cast<std::int8_t>(division >> 8);
        const int perFrame = division & 0xff;
        if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || perFrame == 0)
            return fail(error, "a bad time division");
        // A division of 0xE728 means 25 frames a second and 40 ticks a frame: 1e6 / 1000 = 1000 µs
        // a tick.
        h.microsPerTick = 1e6 / ((fps == 29 ? 29.97 : fps) * perFrame);
    } else {
        if (division == 0) return fail(error, "a time division of zero");
        h.ticksPerQuarter = division;
    }
    return true;
}

// Merges the tracks and times every event in frames along the tempo map.
bool timeEvents(std::vector<TickEvent>& ticks, const Header& h, MidiSequence& sequence,
                std::string& error) {
    // Must be stable: events on the same tick keep the order of their tracks and their order
    // within a track, so a release and a new press of one note cannot swap.
    std::stable_sort(ticks.begin(), ticks.end(),
                     [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });
    double micros = 0;
    std::uint64_t lastTick = 0;
    std::uint32_t tempo = kDefaultTempo;
    sequence.events.clear();
    sequence.events.reserve(ticks.size());
    sequence.frames = 0;
    for (const TickEvent& e : ticks) {
        // At 480 ticks a quarter and the default tempo a tick lasts 500000 / 480 = 1041.67 µs, so
        // 960 ticks make one second.
        const double perTick =
            h.ticksPerQuarter ? double(tempo) / h.ticksPerQuarter : h.microsPerTick;
        // The stretch up to this event runs at the tempo before it; a change takes effect
        // afterwards. The sum stays in fractional µs, so the rounding to frames below does not
        // build up.
        micros += double(e.tick - lastTick) * perTick;
        lastTick = e.tick;
        if (micros > double(kMaxPieceSeconds) * 1e6)
            return fail(error, "the piece is longer than " + std::to_string(kMaxPieceSeconds / 60) +
                                   " minutes");
        const auto frame = static_cast<std::int64_t>(std::llround(micros * kRate / 1e6));
        // Set for tempo changes and track ends too, so silence after the last note counts towards
        // the length.
        sequence.frames = frame;
        if (e.tempo) {
            tempo = e.tempo;
        } else if (!e.endOfTrack) {
            sequence.events.push_back({frame, e.status, e.data1, e.data2});
        }
    }
    return true;
}

}  // namespace

bool parseMidi(std::span<const std::uint8_t> bytes, MidiSequence& sequence, std::string& error) {
    ByteReader r(bytes);
    Header header;
    if (!parseHeader(r, header, error)) return false;

    std::vector<TickEvent> ticks;
    int found = 0;
    // Eight bytes are a chunk's name and size, so the two unchecked reads below cannot fail.
    while (found < header.tracks && r.remaining() >= 8) {
        const std::size_t start = r.offset() + 8;
        std::string_view id;
        std::uint32_t size = 0;
        std::span<const std::uint8_t> body;
        r.tag(id);
        r.u32be(size);
        if (!r.take(size, body))
            return fail(error, "track " + std::to_string(found + 1) + " is truncated");
        // take() has already moved past the body, so the loop goes on at the next chunk, and this
        // one does not count as a track.
        if (id != "MTrk") continue;  // unknown chunks are allowed and skipped
        ++found;
        if (!TrackParser(body, start, ticks).parse(error)) return false;
    }
    // Reached when the bytes run out before the promised number of tracks; data after the last
    // promised track is not read.
    if (found < header.tracks)
        return fail(error, "the file is truncated: " + std::to_string(found) + " of " +
                               std::to_string(header.tracks) + " tracks");
    return timeEvents(ticks, header, sequence, error);
}

}  // namespace platform::media
