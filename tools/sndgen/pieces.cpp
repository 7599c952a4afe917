/*
 * Holds the background music as data and renders the piece asked for. Each piece function fills a
 * Plan with tempo, keynote, scale, instruments, step patterns, bar rhythms and a list of sections;
 * backgroundPiece() hands that Plan to compose() and returns the bytes. Nothing is kept between
 * calls, since the Plan is built anew each time. Chords, rhythms and chord runs are named first as
 * locals because the sections and tunes use them repeatedly. A Plan is filled by position, so its
 * values must stay in order.
 */
#include "pieces.h"

#include <stdexcept>

#include "composer.h"
#include "midi_writer.h"

namespace sndgen {
namespace {

// Semitones above the keynote for the seven steps of the scale. Over keynote 40, an E, the third
// step is 40 + 3 = 43, a G.
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
// Differs from kMinor only in the second step, 1 instead of 2: over 38, a D, that gives 39, an E
// flat.
constexpr std::array<int, 7> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
// The seventh step is raised from 10 to 11, which is the third of a major chord built on 7 (7 + 4
// = 11).
constexpr std::array<int, 7> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

// General MIDI programs, counted from 0. The synthesizer's work grows with
// the voices sounding, so the pads and arpeggios are instruments that take
// one or two voices a note and fall silent soon after it ends (not strings
// of five voices ringing on for seconds): each piece keeps under 20 voices
// sounding on average.
constexpr int kHarpsichord = 6, kDrawbarOrgan = 16, kChurchOrgan = 19, kOverdrivenGuitar = 29,
              kDistortionGuitar = 30, kFingeredBass = 33, kPickedBass = 34, kSynthBass = 38,
              kSynthVoice = 54, kSynthBrass2 = 63, kSawLead = 81, kBassAndLead = 87;

// Pairs are start and length in sixteenths of a bar, so this is one note held from 0 to 16.
const BarRhythm kWhole = {{0, 16}};

// E minor, 152 bpm: galloping guitars under a distorted lead.
Plan ironCorridor() {
    const Chord i{0, 'm'}, iv{5, 'm'}, III{3, 'M'}, VI{8, 'M'}, VII{10, 'M'}, V{11, 'M'};
    // In c1 to c5 each note starts where the one before ends, and the last reaches 16: c1 runs 4 +
    // 2 + 2 + 6 + 2.
    const BarRhythm c1 = {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}};
    const BarRhythm c2 = {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}};
    const BarRhythm c3 = {{0, 6}, {6, 2}, {8, 4}, {12, 4}};
    const BarRhythm c4 = {{0, 4}, {4, 4}, {8, 8}};
    const BarRhythm c5 = {{0, 8}, {8, 4}, {12, 2}, {14, 2}};
    // Eight chords, to match the eight bar rhythms of each tune below; change both together.
    const std::vector<Chord> verse = {i, VI, VII, i, i, VI, III, VII};
    const std::vector<Chord> chorus = {iv, i, VI, V, iv, i, III, V};
    // 40 is an E in MIDI key numbers. Every pattern string has 16 characters, one for each
    // sixteenth of the bar. In the sections, -1 stands where no tune is picked, while 0 and 1 fit
    // the two tunes listed.
    return Plan{
        "Iron Corridor",
        152,
        40,
        kMinor,
        {kDistortionGuitar, kDistortionGuitar, kPickedBass, kDrawbarOrgan, kBassAndLead},
        1,
        {
            {"x-x-x-x-x-x-x-x-", "----X-------X---", "x-x-x-x-x-x-x-x-", "X-xxX-xxX-xxX-x-",
             "R-rrR-rrR-rrR-r-"},
            {"x-------x-x-----", "--------X-------", "x---x---x---x---", "L---------------",
             "R-------R-------"},
            {"x-x-x-x-x-x-x-x-", "----X--g----X-g-", "X-x-X-x-X-x-X-x-", "xxxxxxxxX---xxxx",
             "rrrrrrrrR---rrrr"},
        },
        {{c1, c2, c1, c3, c1, c2, c1, c4}, {c5, c2, c5, c3, c5, c2, c3, kWhole}},
        {
            {{i, i, VI, VII}, kRhythm | kBass | kDrums, 0, -1, true},
            {verse, kAll & ~kArp, 0, 0, true},
            {chorus, kAll, 2, 1, true},
            {verse, kAll & ~kArp, 0, 0, true},
            {{VI, VII, i, i}, kPad | kArp | kBass | kDrums, 1, -1, true},
            {chorus, kAll, 2, 1, true},
            {verse, kAll & ~kArp, 0, 0, true},
            {{i, VI, VII, i}, kRhythm | kBass | kPad | kDrums, 0, -1, false, true},
        },
        0x1e0c0a11d0ull,
    };
}

// D Phrygian, 172 bpm: a sequenced synth bass and machine drums.
Plan furnaceLine() {
    const Chord i{0, 'm'}, II{1, 'M'}, III{3, 'M'}, iv{5, 'm'}, VI{8, 'M'}, vii{10, 'M'};
    const BarRhythm d1 = {{0, 4}, {4, 4}, {8, 2}, {10, 2}, {12, 4}};
    const BarRhythm d2 = {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 8}};
    const BarRhythm d3 = {{0, 12}, {12, 2}, {14, 2}};
    // The one rhythm here with a gap: the first note ends at 4 and the next starts at 6, leaving
    // an eighth of silence.
    const BarRhythm d4 = {{0, 4}, {6, 2}, {8, 4}, {12, 4}};
    const std::vector<Chord> verse = {i, II, i, vii, i, II, VI, vii};
    // Ends on II, a semitone above the keynote, so the verse that follows falls from 39 to 38 on
    // its first chord.
    const std::vector<Chord> chorus = {VI, vii, i, i, VI, vii, II, II};
    const std::vector<Chord> bridge = {iv, III, iv, II, iv, III, VI, vii};
    // 38 is a D. The verse comes three times, and only the last adds kArp.
    return Plan{
        "Furnace Line",
        172,
        38,
        kPhrygian,
        {kSawLead, kOverdrivenGuitar, kSynthBass, kSynthBrass2, kSynthBass},
        1,
        {
            {"X---x-x-X---x---", "----X-------X---", "xXxxxXxxxXxxxXxx", "x-x-X-x-x-x-X-xx",
             "rrorrrorrrorrror"},
            {"X-------X-------", "--------X-------", "x-x-x-x-x-x-x-x-", "L-------L-------",
             "R-------R---r-r-"},
            {"X-x-X-x-X-x-X-x-", "----X-------X---", "--o---o---o---o-", "X-x-x-X-x-x-X-x-",
             "rorororororororo"},
        },
        {{d1, d2, d1, d3, d1, d2, d4, d3}, {d3, d4, d3, d2, d3, d4, d2, kWhole}},
        {
            {{i, i, II, i}, kBass | kArp | kDrums, 0, -1, true},
            {verse, kAll & ~kArp, 0, 0, true},
            {chorus, kAll, 2, 1, true},
            {verse, kAll & ~kArp, 0, 0, true},
            {bridge, kPad | kArp | kBass | kDrums, 1, -1, true},
            {verse, kAll, 0, 0, true},
            {{i, II, vii, i}, kRhythm | kBass | kPad | kDrums, 0, -1, false, true},
        },
        0xf0ace11eull,
    };
}

// A harmonic minor, 126 bpm: heavy syncopation, an organ tune, a synth choir and a harpsichord.
Plan blackCathedral() {
    // ii is diminished to stay in the scale: over 45 it is 47, 50 and 53, where a minor chord
    // would need 54.
    const Chord i{0, 'm'}, ii{2, 'd'}, III{3, 'M'}, iv{5, 'm'}, V{7, 'M'}, VI{8, 'M'};
    const BarRhythm e1 = {{0, 8}, {8, 4}, {12, 4}};
    const BarRhythm e2 = {{0, 4}, {4, 4}, {8, 6}, {14, 2}};
    const BarRhythm e3 = {{0, 6}, {6, 2}, {8, 8}};
    const std::vector<Chord> verse = {i, iv, V, i, VI, iv, V, V};
    const std::vector<Chord> chorus = {VI, III, iv, V, VI, III, ii, V};
    return Plan{
        "Black Cathedral",
        126,
        45,
        kHarmonicMinor,
        {kChurchOrgan, kDistortionGuitar, kFingeredBass, kSynthVoice, kHarpsichord},
        2,
        {
            {"X-----x-X-x-----", "----X-------X---", "x-x-x-x-x-x-x-x-", "X-----x-X-x---x-",
             "R-----r-R-r---r-"},
            {"X---------------", "--------X-------", "x---x---x---x---", "L---------------",
             "R---------------"},
            {"x-x-x-x-x-x-x-x-", "----X-------X---", "x-x-x-x-x-x-x-x-", "x-xxx-xxx-xxx-xx",
             "r-rrr-rrr-rrr-rr"},
        },
        {{e1, e2, e1, e3, e1, e2, e3, kWhole}, {e2, e2, e3, e1, e2, e2, e3, kWhole}},
        {
            {{i, i, iv, V}, kRhythm | kPad | kDrums, 1, -1, true},
            {verse, kAll & ~kArp, 0, 0, true},
            {chorus, kAll, 2, 1, true},
            {verse, kAll, 0, 0, true},
            {chorus, kAll, 2, 1, true},
            {{iv, V, i, i}, kRhythm | kBass | kPad | kDrums, 0, -1, false, true},
        },
        0xca7ed4a1ull,
    };
}

}  // namespace

std::vector<std::uint8_t> backgroundPiece(int number) {
    switch (number) {
        case 1:
            return compose(ironCorridor());
        case 2:
            return compose(furnaceLine());
        case 3:
            return compose(blackCathedral());
        default:
            // Reached for 0, negative numbers and 4 upward.
            throw std::out_of_range("no such piece");
    }
}

}  // namespace sndgen
