#pragma once
// Writing Standard MIDI Files: tracks of timed events, sorted and encoded.

#include <cstdint>
#include <string>
#include <vector>

namespace sndgen {

class MidiTrack {
public:
    explicit MidiTrack(std::string name);

    void note(std::int64_t tick, std::int64_t length, int channel, int key, int velocity);
    void program(std::int64_t tick, int channel, int program);
    void control(std::int64_t tick, int channel, int controller, int value);
    void tempo(std::int64_t tick, int beatsPerMinute);
    void meter(std::int64_t tick, int beats, int beatUnitPower);
    // Where the track ends; later than its last event.
    void end(std::int64_t tick) { end_ = tick; }

    // The MTrk chunk.
    std::vector<std::uint8_t> chunk() const;

private:
    struct Event {
        std::int64_t tick;
        int order;  // at one tick: meta, set-up, note off, note on
        std::vector<std::uint8_t> bytes;
    };
    void add(std::int64_t tick, int order, std::vector<std::uint8_t> bytes);

    std::vector<Event> events_;
    std::int64_t end_ = 0;
};

// A format 1 file of the tracks.
std::vector<std::uint8_t> midiFile(const std::vector<MidiTrack>& tracks, int ticksPerQuarter);

}  // namespace sndgen
