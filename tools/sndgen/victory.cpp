/*
 * Builds the victory fanfare from note tables written out in ticks. The tracks are created first,
 * number 0 for tempo and meter and 1 to 6 for the instruments, and later code finds them by index.
 * Instruments are set up at tick 0, then melody, chords, timpani and drums are added, each track
 * gets its end, and midiFile() encodes them all.
 */
#include "midi_writer.h"
#include "pieces.h"

namespace sndgen {
namespace {

// Divides evenly into every length used here: 160 for a triplet, 240 for an eighth, 60 and 30 for
// the rolls.
constexpr int kQuarter = 480;
constexpr int kTriplet = kQuarter / 3;

// Counted from 0. Channel 9 is the General MIDI percussion channel, where the key picks a drum
// instead of a pitch, so it needs no program below.
enum Channel {
    kTrumpetCh = 0,
    kBrassCh = 1,
    kTromboneCh = 2,
    kStringsCh = 3,
    kTimpaniCh = 4,
    kDrumCh = 9
};
constexpr int kTrumpet = 56, kTrombone = 57, kBrassSection = 61, kStrings = 48, kTimpani = 47;
constexpr int kSnare = 38, kCrash = 49, kKick = 36;

struct Note {
    int start;   // ticks
    int length;  // ticks
    int key;
};

}  // namespace

// C major, 112 bpm: a call of triplets, an answer, and a held chord.
std::vector<std::uint8_t> victoryFanfare() {
    constexpr int q = kQuarter, t = kTriplet, e = kQuarter / 2;
    // Each note starts where the one before ends: 72 starts at 480 and lasts 720, and 76 follows
    // at 1200.
    const Note melody[] = {
        {0, t, 67},
        {t, t, 67},
        {2 * t, t, 67},
        {q, q + e, 72},
        {2 * q + e, e, 76},
        {3 * q, q, 79},
        {4 * q, q + e, 76},
        {5 * q + e, e, 72},
        {6 * q, q, 76},
        {7 * q, q, 74},
        {8 * q, t, 69},
        {8 * q + t, t, 69},
        {8 * q + 2 * t, t, 69},
        {9 * q, q + e, 74},
        {10 * q + e, e, 77},
        {11 * q, q, 81},
        {12 * q, q, 79},
        {13 * q, e, 77},
        {13 * q + e, e, 76},
        {14 * q, q, 74},
        {15 * q, q, 71},
        {16 * q, 4 * q, 72},
    };
    // Half-bar chords of the brass, each with the trombones' root.
    struct Harmony {
        int start;
        int keys[3];
        // The lowest note, not always the chord's own root: at 12 * q a C chord stands over 43, a
        // G, which stays for the next chord.
        int root;
    };
    const Harmony harmony[] = {
        {0, {60, 64, 67}, 48},      {2 * q, {60, 64, 67}, 48},  {4 * q, {60, 64, 67}, 48},
        {6 * q, {62, 67, 71}, 43},  {8 * q, {65, 69, 72}, 41},  {10 * q, {62, 65, 69}, 50},
        {12 * q, {60, 64, 67}, 43}, {14 * q, {59, 62, 65}, 43}, {16 * q, {60, 64, 67}, 36},
    };

    std::vector<MidiTrack> tracks;
    tracks.emplace_back("Victory");
    tracks[0].tempo(0, 112);
    // The unit is a power of two, so 2 means quarters and the meter is 4/4.
    tracks[0].meter(0, 4, 2);
    for (const char* name : {"Trumpet", "Brass", "Trombones", "Strings", "Timpani", "Drums"})
        tracks.emplace_back(name);

    struct SetUp {
        MidiTrack* track;
        int channel, program, volume;
    };
    // These pointers hold only while the vector doesn't grow, so all tracks must be added before
    // this.
    const SetUp setUps[] = {{&tracks[1], kTrumpetCh, kTrumpet, 110},
                            {&tracks[2], kBrassCh, kBrassSection, 90},
                            {&tracks[3], kTromboneCh, kTrombone, 96},
                            {&tracks[4], kStringsCh, kStrings, 80},
                            {&tracks[5], kTimpaniCh, kTimpani, 110}};
    for (const SetUp& s : setUps) {
        s.track->program(0, s.channel, s.program);
        // Controller 7 is channel volume, and 91 the reverb send.
        s.track->control(0, s.channel, 7, s.volume);
        s.track->control(0, s.channel, 91, 60);
    }

    // Ending 20 ticks early separates repeated keys: the opening 67s sound for 140 of their 160
    // ticks.
    for (const Note& n : melody) tracks[1].note(n.start, n.length - 20, kTrumpetCh, n.key, 110);
    for (const Harmony& h : harmony) {
        const bool last = h.start == 16 * q;
        const int length = last ? 4 * q : 2 * q;
        for (int key : h.keys) tracks[2].note(h.start, length - 30, kBrassCh, key, last ? 105 : 92);
        tracks[3].note(h.start, length - 30, kTromboneCh, h.root, 100);
        // Strings take only the chord that opens a bar and hold it throughout, an octave above the
        // brass; those starting at mid-bar are skipped.
        if (last || h.start % (4 * q) == 0)
            for (int key : h.keys) tracks[4].note(h.start, 4 * q - 10, kStringsCh, key + 12, 70);
    }
    // Timpani on every downbeat, a roll into the last chord.
    for (int bar = 0; bar < 4; ++bar)
        tracks[5].note(bar * 4 * q, q, kTimpaniCh, bar % 2 ? 43 : 48, 100);
    // Sixteen strokes of 60 ticks fill the 960 up to 16 * q, rising from velocity 60 to 105, below
    // the 120 that lands.
    for (int i = 0; i < 16; ++i)
        tracks[5].note(14 * q + i * (q / 8), q / 8, kTimpaniCh, 43, 60 + 3 * i);
    tracks[5].note(16 * q, 2 * q, kTimpaniCh, 36, 120);
    // A snare roll with it, and crashes where the tune starts and lands.
    for (int i = 0; i < 16; ++i)
        tracks[6].note(14 * q + i * (q / 8), q / 16, kDrumCh, kSnare, 50 + 4 * i);
    for (int at : {0, 16 * q}) {
        tracks[6].note(at, q, kDrumCh, kCrash, 115);
        tracks[6].note(at, q, kDrumCh, kKick, 110);
    }
    // The last notes stop just before 20 * q, so this leaves about a beat of silence.
    for (MidiTrack& track : tracks) track.end(21 * q);
    return midiFile(tracks, kQuarter);
}

}  // namespace sndgen
