/*
 * Turns a Plan into the bytes of a MIDI file. Composer::run walks the sections in order, writing a
 * section's whole melody first and then the other parts bar by bar, each into its own MidiTrack.
 * The parts share one random generator, so adding, dropping or moving a call that draws from it
 * can change the notes and velocities after it. The last melody key, the last pad voicing and the
 * phrase cache carry over from section to section.
 */
#include "composer.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "midi_writer.h"
#include "random.h"

namespace sndgen {
namespace {

constexpr int kTicksPerQuarter = 480;
constexpr int kStep = kTicksPerQuarter / 4;  // a sixteenth
constexpr int kBar = 16 * kStep;

enum Channel { kLeadCh = 0, kRhythmCh = 1, kBassCh = 2, kPadCh = 3, kArpCh = 4, kDrumCh = 9 };

// General MIDI drum keys.
constexpr int kKick = 36, kSnare = 38, kOpenHat = 46, kCrash = 49;
constexpr int kToms[] = {50, 48, 47, 45, 43, 41};

// In C++ -3 % 12 is -3; adding 12 and reducing again gives 9, so negative input also lands in 0 ..
// 11.
int mod12(int v) {
    return ((v % 12) + 12) % 12;
}

// Semitones above the tonic, root first and not folded into one octave: root 10 with 'm' gives 10,
// 13, 17. Comparing pitch classes therefore needs mod12.
std::array<int, 3> chordTones(const Chord& c) {
    return {c.root, c.root + (c.quality == 'M' ? 4 : 3), c.root + (c.quality == 'd' ? 6 : 7)};
}

// Roots kept near the tonic, so guitar and bass stay in their register.
int lowRoot(const Chord& c) {
    // Roots 0 .. 11 come out as -5 .. 6: 10 becomes -2.
    return c.root > 6 ? c.root - 12 : c.root;
}

// The scale of one bar: scale notes that clash with a chord tone give way to it.
std::vector<int> barScale(const std::array<int, 7>& scale, const Chord& chord) {
    std::vector<int> pcs(scale.begin(), scale.end());
    for (int tone : chordTones(chord)) {
        const int pc = mod12(tone);
        if (std::find(pcs.begin(), pcs.end(), pc) != pcs.end()) continue;
        // Scale 0 2 3 5 7 8 10 under a major chord on 7 has the tones 7, 11 and 2. Only 11 is
        // missing, so its semitone neighbours 10 and 0 go and it comes in: 2 3 5 7 8 11. The
        // result can be shorter than seven notes.
        pcs.erase(std::remove_if(pcs.begin(), pcs.end(),
                                 [pc](int s) { return mod12(s - pc) == 1 || mod12(pc - s) == 1; }),
                  pcs.end());
        pcs.push_back(pc);
    }
    std::sort(pcs.begin(), pcs.end());
    return pcs;
}

// Holds a reference to the plan, which must outlive it. run adds to tracks_ and does not reset the
// state, so an object serves for one run.
class Composer {
public:
    explicit Composer(const Plan& plan) : plan_(plan), rng_(plan.seed) {
        tracks_.emplace_back(plan.title);
        for (const char* name : {"Lead", "Rhythm guitar", "Bass", "Pad", "Arpeggio", "Drums"})
            tracks_.emplace_back(name);
        lo_ = plan.tonic + 24;
        hi_ = plan.tonic + 40;
        lastMelody_ = plan.tonic + 28;
    }

    std::vector<std::uint8_t> run() {
        setUp();
        std::int64_t bar = 0;
        for (const Section& s : plan_.sections) {
            const int count = int(s.chords.size());
            if (s.parts & kLead) melody(s, bar);
            for (int b = 0; b < count; ++b) {
                const std::int64_t at = (bar + b) * kBar;
                const Chord& chord = s.chords[std::size_t(b)];
                // The final chord replaces the groove of this bar and sounds whatever s.parts
                // says; melody leaves the bar out in turn.
                if (s.ending && b == count - 1) {
                    finalChord(at, chord);
                    continue;
                }
                const Groove& g = plan_.grooves[std::size_t(s.groove)];
                if (s.parts & kRhythm) guitar(at, chord, g.guitar);
                if (s.parts & kBass) bass(at, chord, g.bass);
                if (s.parts & kPad) pad(at, chord, kBar);
                if (s.parts & kArp) arpeggio(at, chord);
                if (s.parts & kDrums) drums(at, g, b == 0, s.fill && b == count - 1);
            }
            bar += count;
        }
        // pad writes a note only once a later chord does without it, so the last chord is still
        // waiting here and would otherwise be missing from the file.
        for (const HeldNote& n : pad_) endPadNote(n);
        for (MidiTrack& t : tracks_) t.end(bar * kBar);
        return midiFile(tracks_, kTicksPerQuarter);
    }

private:
    // Track 0 holds the title, tempo and meter, so channels 0 .. 4 map to tracks 1 .. 5 and the
    // drums to track 6.
    MidiTrack& track(Channel ch) { return tracks_[ch == kDrumCh ? 6 : std::size_t(ch) + 1]; }
    int humanize(int velocity) { return velocity + rng_.below(9) - 4; }

    void setUp() {
        tracks_[0].tempo(0, plan_.beatsPerMinute);
        tracks_[0].meter(0, 4, 2);
        // Entry i of each array, and of plan_.programs, belongs to melodic[i]. Controllers 7, 10
        // and 91 are volume, pan and reverb depth; pan 64 is the centre.
        const Channel melodic[] = {kLeadCh, kRhythmCh, kBassCh, kPadCh, kArpCh};
        const int volumes[] = {100, 88, 110, 72, 70};
        const int pans[] = {64, 40, 64, 80, 92};
        const int reverbs[] = {50, 20, 10, 70, 40};
        for (int i = 0; i < 5; ++i) {
            MidiTrack& t = track(melodic[i]);
            t.program(0, melodic[i], plan_.programs[std::size_t(i)]);
            t.control(0, melodic[i], 7, volumes[i]);
            t.control(0, melodic[i], 10, pans[i]);
            t.control(0, melodic[i], 91, reverbs[i]);
        }
        track(kDrumCh).control(0, kDrumCh, 7, 110);
        track(kDrumCh).control(0, kDrumCh, 91, 25);
    }

    // The length of a ringing step: up to the next hit of the pattern.
    static int ringing(const std::string& pattern, int step) {
        // In "X---x" the search from step 0 stops at step 4 and gives 4. The end of the bar stops
        // it too, so no note rings into the next bar.
        int next = step + 1;
        while (next < 16 && pattern[std::size_t(next)] == '-') ++next;
        return next - step;
    }

    void powerChord(std::int64_t at, std::int64_t length, const Chord& chord, int velocity,
                    bool octave) {
        const int root = plan_.tonic + lowRoot(chord);
        MidiTrack& t = track(kRhythmCh);
        t.note(at, length, kRhythmCh, root, velocity);
        t.note(at, length, kRhythmCh, root + 7, velocity - 6);
        if (octave) t.note(at, length, kRhythmCh, root + 12, velocity - 10);
    }

    void guitar(std::int64_t bar, const Chord& chord, const std::string& pattern) {
        for (int s = 0; s < 16; ++s) {
            // The pattern must have 16 characters. The ticks taken off each length leave a gap
            // before the next hit: a chug lasts 100 of its step's 120 ticks.
            const char c = pattern[std::size_t(s)];
            const std::int64_t at = bar + s * kStep;
            if (c == 'x') powerChord(at, kStep - 20, chord, humanize(84), false);
            if (c == 'X')
                powerChord(at, ringing(pattern, s) * kStep - 20, chord, humanize(108), true);
            if (c == 'L')
                powerChord(at, ringing(pattern, s) * kStep - 30, chord, humanize(100), true);
        }
    }

    void bass(std::int64_t bar, const Chord& chord, const std::string& pattern) {
        const int root = plan_.tonic - 12 + lowRoot(chord);
        for (int s = 0; s < 16; ++s) {
            const char c = pattern[std::size_t(s)];
            const std::int64_t at = bar + s * kStep;
            const int key = c == 'o' ? root + 12 : c == 'f' ? root + 7 : root;
            if (c == 'r' || c == 'o' || c == 'f')
                track(kBassCh).note(at, kStep - 15, kBassCh, key, humanize(96));
            if (c == 'R')
                track(kBassCh).note(at, ringing(pattern, s) * kStep - 20, kBassCh, key,
                                    humanize(112));
        }
    }

    // The pad in close position, each chord voiced nearest the last.
    void pad(std::int64_t at, const Chord& chord, std::int64_t length) {
        const std::array<int, 3> tones = chordTones(chord);
        std::array<int, 3> best{};
        int bestMove = 1 << 30;
        // Tries each inversion on each lowest key of two octaves, stacking the other tones on the
        // next keys up that fit. With tonic 40, a first minor chord on 0 becomes 59 64 67; a major
        // chord on 8 after it becomes 60 64 67, a total move of 1.
        for (int inversion = 0; inversion < 3; ++inversion) {
            for (int base = plan_.tonic + 12; base < plan_.tonic + 36; ++base) {
                std::array<int, 3> v{};
                int prev = base - 1;
                for (int k = 0; k < 3; ++k) {
                    int key = prev + 1;
                    while (mod12(key - plan_.tonic) !=
                           mod12(tones[std::size_t((inversion + k) % 3)]))
                        ++key;
                    v[std::size_t(k)] = prev = key;
                }
                if (v[0] != base) continue;
                int move = 0;
                for (int k = 0; k < 3; ++k)
                    move += std::abs(v[std::size_t(k)] - voicing_[std::size_t(k)]);
                // Zero means no chord has sounded yet, so the first is placed by its lowest key
                // alone, near 19 semitones above the tonic.
                if (voicing_[0] == 0) move = std::abs(v[0] - (plan_.tonic + 19));
                if (move < bestMove) bestMove = move, best = v;
            }
        }
        voicing_ = best;
        // A tone the last chord shares is held on, not struck again: a legato
        // pad, and one voice fewer left ringing out under the next chord.
        std::vector<HeldNote> held;
        for (int key : best) {
            const int velocity = humanize(64);  // drawn either way: the rest stays as it was
            // A note carries on only if it was to end 10 ticks before this chord, the gap pad
            // leaves after each one. After bars without the pad the ends no longer match, and the
            // key is struck again.
            const auto same = std::find_if(pad_.begin(), pad_.end(), [&](const HeldNote& n) {
                return n.key == key && n.end == at - 10;
            });
            if (same != pad_.end())
                held.push_back({key, same->start, at + length - 10, same->velocity});
            else
                held.push_back({key, at, at + length - 10, velocity});
        }
        // A note carried on appears in held with the same key and start; the others are written
        // now. pad_ must still hold the old chord here, so it is replaced last.
        for (const HeldNote& n : pad_) {
            if (std::none_of(held.begin(), held.end(), [&](const HeldNote& h) {
                    return h.key == n.key && h.start == n.start;
                }))
                endPadNote(n);
        }
        pad_ = std::move(held);
    }

    // A pad note whose end may still move, in ticks from the start of the piece; it reaches the
    // track only through endPadNote.
    struct HeldNote {
        int key;
        std::int64_t start, end;
        int velocity;
    };

    void endPadNote(const HeldNote& n) {
        track(kPadCh).note(n.start, n.end - n.start, kPadCh, n.key, n.velocity);
    }

    void arpeggio(std::int64_t bar, const Chord& chord) {
        static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 1, 2, 3};
        const std::array<int, 3> t = chordTones(chord);
        const int base = plan_.tonic + 24 + lowRoot(chord) - chord.root;
        const int keys[] = {base + t[0], base + t[1], base + t[2], base + t[0] + 12};
        // Must be at least 1, or the loop would not advance. i counts notes, not steps: with 2
        // sixteenths a note, a bar plays the first 8 entries of kOrder.
        const int step = plan_.arpStep;
        for (int s = 0, i = 0; s < 16; s += step, ++i)
            track(kArpCh).note(bar + s * kStep, step * kStep - 20, kArpCh, keys[kOrder[i % 16]],
                               humanize(s % 4 == 0 ? 78 : 64));
    }

    void drums(std::int64_t bar, const Groove& g, bool crash, bool fill) {
        MidiTrack& t = track(kDrumCh);
        auto hit = [&](int step, int key, int velocity) {
            t.note(bar + step * kStep, kStep / 2, kDrumCh, key, humanize(velocity));
        };
        if (crash) hit(0, kCrash, 110);
        const int fillFrom = fill ? 8 : 16;
        for (int s = 0; s < fillFrom; ++s) {
            const char k = g.kick[std::size_t(s)], sn = g.snare[std::size_t(s)],
                       h = g.hat[std::size_t(s)];
            if (k != '-') hit(s, kKick, k == 'X' ? 120 : 100);
            if (sn != '-') hit(s, kSnare, sn == 'X' ? 118 : sn == 'g' ? 48 : 96);
            if (h == 'o')
                hit(s, kOpenHat, 80);
            else if (h != '-')
                hit(s, g.hatKey, h == 'X' ? 92 : 68);
        }
        // A fill down the toms, louder as it goes.
        for (int s = fillFrom; s < 16; ++s) {
            // Steps 8 .. 15 play 50 50 48 snare 47 47 45 snare, their base velocity rising from 84
            // to 112, with a kick under steps 8 and 12.
            const int i = s - fillFrom;
            hit(s, i % 4 == 3 ? kSnare : kToms[std::size_t(i / 2 % 6)], 84 + 4 * i);
            if (s % 4 == 0) hit(s, kKick, 100);
        }
    }

    // Guitar, bass and lead ring for three beats, the pad for the whole bar. Calling pad lets
    // tones shared with the bar before carry on into this chord.
    void finalChord(std::int64_t at, const Chord& chord) {
        const std::int64_t ring = 3 * 4 * kStep;
        powerChord(at, ring, chord, 112, true);
        track(kBassCh).note(at, ring, kBassCh, plan_.tonic - 12 + lowRoot(chord), 115);
        pad(at, chord, ring + 4 * kStep);
        MidiTrack& t = track(kDrumCh);
        t.note(at, kStep, kDrumCh, kCrash, 120);
        t.note(at, kStep, kDrumCh, kKick, 120);
        const int top = chordTones(chord)[0] + plan_.tonic + 24 - (chord.root > 6 ? 12 : 0);
        track(kLeadCh).note(at, ring, kLeadCh, top, 100);
    }

    // Nearest key of the pitch classes to a target, within the lead's range.
    int nearest(const std::vector<int>& pcs, int target) const {
        // lo_ is only a first guess and may not be in pcs; the second test below then replaces it
        // with the first key that is. Ties keep the lower key: with tonic 40 and pcs 0 3 7, target
        // 69 gives 67, not 71.
        int best = lo_;
        for (int key = lo_; key <= hi_; ++key) {
            if (std::find(pcs.begin(), pcs.end(), mod12(key - plan_.tonic)) == pcs.end()) continue;
            if (std::abs(key - target) < std::abs(best - target) ||
                std::find(pcs.begin(), pcs.end(), mod12(best - plan_.tonic)) == pcs.end())
                best = key;
        }
        return best;
    }

    // Moves degrees steps along the scale from key.
    int stepAlong(const std::vector<int>& pcs, int key, int degrees) const {
        // Only keys in pcs count as steps, so the starting key may lie outside them. pcs must not
        // be empty, or the loop would find nothing to count.
        const int dir = degrees > 0 ? 1 : -1;
        for (int moved = 0; moved != degrees;) {
            key += dir;
            if (std::find(pcs.begin(), pcs.end(), mod12(key - plan_.tonic)) != pcs.end())
                moved += dir;
        }
        // Past the range the move is undone and made the other way, hence -2. With tonic 40, scale
        // 0 2 3 5 7 8 10 and key 79, two up reaches 83, above 80; four down from there gives 76.
        if (key < lo_ || key > hi_) return stepAlong(pcs, key, -2 * degrees);
        return key;
    }

    // Scale degrees from one chord's root to another's, the shorter way.
    int degreesBetween(const Chord& from, const Chord& to) const {
        auto degree = [&](int root) {
            const auto it = std::find(plan_.scale.begin(), plan_.scale.end(), mod12(root));
            return int(it - plan_.scale.begin());
        };
        // Adding 7 keeps the difference from going negative before the %. From degree 0 to degree
        // 5, d is 5, so the shorter way is 2 down.
        int d = (degree(to.root) - degree(from.root) + 7) % 7;
        return d > 3 ? d - 7 : d;
    }

    std::vector<int> chordPcs(const Chord& chord) const {
        std::vector<int> pcs;
        for (int t : chordTones(chord)) pcs.push_back(mod12(t));
        return pcs;
    }

    // One bar of melody: chord tones on the strong beats, steps between.
    std::vector<int> melodyBar(const BarRhythm& rhythm, const Chord& chord, bool cadence) {
        const std::vector<int> scale = barScale(plan_.scale, chord);
        const std::vector<int> tones = chordPcs(chord);
        const int centre = (lo_ + hi_) / 2;
        std::vector<int> keys;
        for (std::size_t n = 0; n < rhythm.size(); ++n) {
            int key;
            if (cadence && n + 1 == rhythm.size()) {
                key = nearest({tones[0]}, lastMelody_);
            } else if (rhythm[n].start % 8 == 0 || n == 0) {
                // Starts 0 and 8 are beats one and three. The random offset on the target lets the
                // line move on to another chord tone instead of repeating the closest one.
                key = nearest(tones, lastMelody_ + rng_.below(9) - 4);
            } else {
                int degrees = 1 + rng_.below(2);
                // Far from the centre the draw favours the way back: with tonic 40 the centre is
                // 72, so below 68 it favours rising and above 76 falling.
                const bool up = lastMelody_ < centre - 4   ? rng_.below(4) != 0
                                : lastMelody_ > centre + 4 ? rng_.below(4) == 0
                                                           : rng_.below(2) == 0;
                key = stepAlong(scale, lastMelody_, up ? degrees : -degrees);
            }
            keys.push_back(lastMelody_ = key);
        }
        return keys;
    }

    // s.phrase must be a valid index, the phrase must have a bar and each bar a note: rhythms are
    // picked modulo the phrase's length, and each bar's last key is read back.
    void melody(const Section& s, std::int64_t firstBar) {
        const std::vector<BarRhythm>& phrase = plan_.phrases[std::size_t(s.phrase)];
        auto rhythmOf = [&](std::size_t b) -> const BarRhythm& {
            return phrase[b % phrase.size()];
        };
        const std::size_t bars = s.chords.size() - (s.ending ? 1 : 0);
        std::vector<std::vector<int>> keys(bars);
        for (std::size_t b = 0; b < bars; ++b) {
            const BarRhythm& rhythm = rhythmOf(b);
            const Chord& chord = s.chords[b];
            const bool last = b + 1 == bars;
            // Cached keys fit the rhythm note for note, because bar b of a phrase has the same
            // cells in each section. The chord is not compared, so the tune also returns over
            // other chords.
            const auto cached = phraseKeys_.find({s.phrase, int(b)});
            if (cached != phraseKeys_.end()) {
                keys[b] = cached->second;  // the tune comes back as it was
            } else if (!last && b >= 4 && rhythmOf(b - 4).size() == rhythm.size() &&
                       s.chords[b - 4].root == chord.root) {
                // Reuse needs equal note counts, since keys are paired with cells by index below.
                // The last bar is left out so that melodyBar can end it on the root.
                keys[b] = keys[b - 4];  // the second half answers the first
            } else if (!last && b % 4 == 2 && rhythmOf(b - 2).size() == rhythm.size()) {
                // The motif of two bars before, moved along the scale to this chord.
                const std::vector<int> scale = barScale(plan_.scale, chord);
                // Moving by degrees, not semitones, keeps the motif in this bar's scale. nearest
                // comes first, as a key of the earlier bar may not belong to that scale.
                const int degrees = degreesBetween(s.chords[b - 2], chord);
                for (int key : keys[b - 2])
                    keys[b].push_back(degrees ? stepAlong(scale, nearest(scale, key), degrees)
                                              : nearest(scale, key));
            } else {
                keys[b] = melodyBar(rhythm, chord, last);
            }
            // Needed for reused bars, where melodyBar did not run: the next new bar sets out from
            // this key.
            lastMelody_ = keys[b].back();
            phraseKeys_[{s.phrase, int(b)}] = keys[b];
            for (std::size_t n = 0; n < rhythm.size(); ++n) {
                const Cell& c = rhythm[n];
                const int velocity = humanize(c.start % 4 == 0 ? 104 : 90);
                track(kLeadCh).note((firstBar + std::int64_t(b)) * kBar + c.start * kStep,
                                    c.length * kStep - 24, kLeadCh, keys[b][n], velocity);
            }
        }
    }

    const Plan& plan_;
    Random rng_;
    std::vector<MidiTrack> tracks_;
    int lo_ = 0, hi_ = 0;
    int lastMelody_ = 0;
    std::array<int, 3> voicing_{};
    std::vector<HeldNote> pad_;  // the pad's notes not yet ended
    std::map<std::pair<int, int>, std::vector<int>> phraseKeys_;
};

}  // namespace

std::vector<std::uint8_t> compose(const Plan& plan) {
    return Composer(plan).run();
}

}  // namespace sndgen
