#pragma once
// Background pieces composed from a plan: sections of bars over a chord
// progression, with a groove (drums, guitar and bass patterns) each, a
// melody grown from rhythm cells, a pad and an arpeggio on top.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sndgen {

struct Chord {
    int root;      // semitones above the tonic
    char quality;  // 'm' minor, 'M' major, 'd' diminished
};

// Note of a melody bar, in sixteenths.
struct Cell {
    int start;
    int length;
};
using BarRhythm = std::vector<Cell>;

// 16 steps each. Drums: x hit, X accent, g ghost, o open hi-hat, - rest.
// Guitar: x palm-muted chug, X accented chord ringing on, L held chord.
// Bass: r root, R root ringing on, o octave, f fifth.
struct Groove {
    std::string kick, snare, hat, guitar, bass;
    int hatKey = 42;  // closed hi-hat, or 51 for the ride
};

enum Part : unsigned {
    kLead = 1,
    kRhythm = 2,
    kBass = 4,
    kPad = 8,
    kArp = 16,
    kDrums = 32,
    kAll = 63,
};

struct Section {
    std::vector<Chord> chords;  // one a bar; the section's length
    unsigned parts;
    int groove;
    int phrase = -1;      // melody, when kLead plays
    bool fill = false;    // a drum fill in the last bar
    bool ending = false;  // the last bar is the final chord
};

struct Plan {
    std::string title;
    int beatsPerMinute;
    int tonic;  // the key's tonic in the guitar's octave (E2 = 40)
    std::array<int, 7> scale;
    // General MIDI programs of lead, rhythm guitar, bass, pad and arpeggio.
    std::array<int, 5> programs;
    int arpStep = 1;  // sixteenths per arpeggio note
    std::vector<Groove> grooves;
    std::vector<std::vector<BarRhythm>> phrases;
    std::vector<Section> sections;
    std::uint64_t seed;
};

std::vector<std::uint8_t> compose(const Plan& plan);

}  // namespace sndgen
