// Decoding WAV files into the output format, and turning Standard MIDI
// Files into timed events.

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "media_bytes.h"
#include "platform/audio/audio_format.h"
#include "platform/media/midi_file.h"
#include "platform/media/wav_decoder.h"

namespace {

using namespace testing_media;
using platform::media::DecodedSound;
using platform::media::MidiSequence;

// Low byte first, as RIFF stores numbers. With fewer than four bytes the high ones are dropped, so
// 0xe00000 in three bytes is 00 00 e0.
Bytes littleEndian(std::uint32_t v, int bytes) {
    Bytes out;
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    return out;
}

// The bit pattern of each value goes out unchanged, through memcpy because reading a float as an
// integer by pointer is undefined in C++: 0.5f is 0x3f000000, written 00 00 00 3f.
Bytes floats(std::initializer_list<float> values) {
    Bytes out;
    for (float f : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        const Bytes b = littleEndian(bits, 4);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

struct Encoding {
    const char* name;
    WavSpec spec;  // two frames at 44.1 kHz: a half-scale positive, then a quarter-scale negative
};

// Each row spells 0.5 and -0.25 in its own format. Eight-bit samples are unsigned around 128: 0xc0
// is (192 - 128) / 128 = 0.5 and 0x60 is (96 - 128) / 128 = -0.25. Wider integers are signed:
// 0x4000 is 16384 / 32768, and 0xe000 is -8192 / 32768.
const Encoding kEncodings[] = {
    {"pcm8", {.rate = 44100, .bits = 8, .data = {0xc0, 0x60}}},
    {"pcm16",
     {.rate = 44100,
      .bits = 16,
      .data = concat({littleEndian(0x4000, 2), littleEndian(0xe000, 2)})}},
    {"pcm24",
     {.rate = 44100,
      .bits = 24,
      .data = concat({littleEndian(0x400000, 3), littleEndian(0xe00000, 3)})}},
    {"pcm32",
     {.rate = 44100,
      .bits = 32,
      .data = concat({littleEndian(0x40000000, 4), littleEndian(0xe0000000, 4)})}},
    {"float32", {.tag = 3, .rate = 44100, .bits = 32, .data = floats({0.5f, -0.25f})}},
    {"extensible16",
     {.rate = 44100,
      .bits = 16,
      .extensible = true,
      .data = concat({littleEndian(0x4000, 2), littleEndian(0xe000, 2)})}},
    {"extensibleFloat",
     {.tag = 3, .rate = 44100, .bits = 32, .extensible = true, .data = floats({0.5f, -0.25f})}},
};

class WavEncoding : public ::testing::TestWithParam<Encoding> {};

// The row's name becomes the end of the test's name, so it must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Decoder, WavEncoding, ::testing::ValuesIn(kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame count is asserted, not just expected, because the sample reads below it would run past
// a shorter vector.
TEST_P(WavEncoding, decodesToTheSameValues) {
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(platform::media::decodeWav(wav(GetParam().spec), sound, error)) << error;
    EXPECT_EQ(sound.channels, 1);
    ASSERT_EQ(sound.frames, 2);
    EXPECT_FLOAT_EQ(sound.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(sound.samples[1], -0.25f);
}

TEST(WavDecoder, resamplesToTheOutputRateBetweenNeighbours) {
    DecodedSound sound;
    std::string error;
    // Two interleaved frames, left then right: (0.5, 0) and (0, 0.5). The channels differ so that
    // mixing them up would show.
    const Bytes stereo = concat(
        {littleEndian(0x4000, 2), littleEndian(0, 2), littleEndian(0, 2), littleEndian(0x4000, 2)});
    ASSERT_TRUE(platform::media::decodeWav(wav({.channels = 2, .rate = 22050, .data = stereo}),
                                           sound, error));
    EXPECT_EQ(sound.channels, 2);
    ASSERT_EQ(sound.frames, 4);
    // Doubling the rate puts one new frame after each old one. The first lies midway between its
    // neighbours, (0.25, 0.25); the last has no right neighbour and repeats the final frame, (0,
    // 0.5).
    const float expected[] = {0.5f, 0.0f, 0.25f, 0.25f, 0.0f, 0.5f, 0.0f, 0.5f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(sound.samples[std::size_t(i)], expected[i]) << i;
}

// A second of sound must stay a second: as many frames as the source rate go in, kRate frames come
// out. The second call decodes into the same object, so it must replace the first result, not add
// to it.
TEST(WavDecoder, oddRatesKeepTheirDuration) {
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(platform::media::decodeWav(toneWav(11025, 11025), sound, error));
    EXPECT_EQ(sound.frames, platform::audio::kRate);
    ASSERT_TRUE(platform::media::decodeWav(toneWav(8000, 8000), sound, error));
    EXPECT_EQ(sound.frames, platform::audio::kRate);
}

// Chunks of other kinds, odd sizes with their pad byte, and a RIFF size
// that lies are all taken in stride.
// Checked at open and decoded later gives what decoding at once gives, and
// fails where it fails.
TEST(WavDecoder, checkedThenDecodedIsTheSameAsDecodedAtOnce) {
    // A mono tone, three 8-bit stereo frames that need resampling, and a 12-bit format for the
    // path where decoding may be refused.
    const Bytes kinds[] = {toneWav(22050), wav({.channels = 2, .rate = 11025, .bits = 8,
                                                .data = {0x10, 0xf0, 0x80, 0x40, 0x20, 0x30}}),
                           wav({.rate = 44100, .bits = 12, .data = {0, 0}})};
    for (const Bytes& bytes : kinds) {
        DecodedSound atOnce, later;
        std::string errorAtOnce, errorLater;
        const bool decoded = platform::media::decodeWav(bytes, atOnce, errorAtOnce);
        ASSERT_EQ(platform::media::checkWav(bytes, later, errorLater), decoded);
        EXPECT_EQ(errorLater, errorAtOnce);
        // After a refusal, the matching result and message are all there is to compare.
        if (!decoded) continue;
        EXPECT_EQ(later.channels, atOnce.channels);
        EXPECT_EQ(later.frames, atOnce.frames);
        // The check already knows channels and final length but leaves the samples empty.
        // finishDecoding fills them from pending and then empties pending, so a caller must run it
        // before reading samples.
        EXPECT_TRUE(later.samples.empty());
        platform::media::finishDecoding(later);
        EXPECT_EQ(later.samples, atOnce.samples);
        EXPECT_TRUE(later.pending.empty());
    }
}

TEST(WavDecoder, readsTheChunksWhereverTheyStand) {
    // The LIST chunk says 3 bytes but takes 4 with its pad; a reader that forgets the pad looks
    // for the next tag one byte early. The data chunk holds one sample, 0x4000.
    Bytes b = {'R', 'I', 'F', 'F', 0xff, 0xff, 0xff, 0xff, 'W',  'A', 'V', 'E',
               'L', 'I', 'S', 'T', 3,    0,    0,    0,    'a',  'b', 'c', 0,
               'd', 'a', 't', 'a', 2,    0,    0,    0,    0x00, 0x40};
    const Bytes format = wav({.rate = 44100, .data = {}});
    // Bytes 12 to 35 follow the RIFF header: 8 of chunk header and 16 of format. Coming after the
    // data, they force the decoder to find both chunks before it converts samples.
    b.insert(b.end(), format.begin() + 12, format.begin() + 36);  // the fmt chunk, after the data
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(platform::media::decodeWav(b, sound, error)) << error;
    ASSERT_EQ(sound.frames, 1);
    EXPECT_FLOAT_EQ(sound.samples[0], 0.5f);
}

TEST(WavDecoder, emptyDataIsASoundOfNoLength) {
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(platform::media::decodeWav(wav({}), sound, error)) << error;
    EXPECT_EQ(sound.frames, 0);
}

// A failed parse is reported but does not stop the caller, which goes on with whatever the
// sequence then holds.
MidiSequence parse(const Bytes& bytes) {
    MidiSequence sequence;
    std::string error;
    EXPECT_TRUE(platform::media::parseMidi(bytes, sequence, error)) << error;
    return sequence;
}

// Frames in one beat at the tempo a MIDI file has until it sets another. With 480 ticks a beat,
// the delta 0x83 0x60 is 3 * 128 + 96 = 480 ticks, so exactly this long.
constexpr std::int64_t kBeat = platform::audio::kRate / 2;  // 120 bpm

TEST(MidiFile, runningStatusAndNoteOffsBySilentNoteOns) {
    const MidiSequence s = parse(smf(0, 480,
                                     {{0x00, 0x90, 60, 100, 0x00, 64, 90, 0x83, 0x60, 60, 0, 0x00,
                                       64, 0, 0x00, 0xff, 0x2f, 0x00}}));
    ASSERT_EQ(s.events.size(), 4u);
    // Notes ended by velocity 0 stay note-ons in the result; they are not rewritten as 0x80
    // events.
    for (const auto& e : s.events) EXPECT_EQ(e.status, 0x90);
    EXPECT_EQ(s.events[1].data1, 64);
    EXPECT_EQ(s.events[1].data2, 90);
    EXPECT_EQ(s.events[2].frame, kBeat);
    EXPECT_EQ(s.events[3].data2, 0);
    EXPECT_EQ(s.frames, kBeat);
}

// Program change and channel pressure carry one data byte, given once or
// again under running status; the event after them is read from the right
// byte, at its right time.
TEST(MidiFile, oneDataByteMessagesWithAndWithoutRunningStatus) {
    using Event = std::tuple<std::int64_t, int, int, int>;  // frame, status, data1, data2
    // The events after the first come 480 ticks later. A parser that took two data bytes for these
    // messages would swallow the 0x83 of that delta and lose its place. The absent second byte
    // reads as 0.
    const struct {
        const char* name;
        Bytes track;
        std::vector<Event> events;
    } cases[] = {
        {"program change",
         {0x00, 0xc3, 5, 0x83, 0x60, 0x93, 60, 100},
         {{0, 0xc3, 5, 0}, {kBeat, 0x93, 60, 100}}},
        {"program change, running status",
         {0x00, 0xc3, 5, 0x83, 0x60, 7, 0x00, 0x93, 60, 100},
         {{0, 0xc3, 5, 0}, {kBeat, 0xc3, 7, 0}, {kBeat, 0x93, 60, 100}}},
        {"channel pressure",
         {0x00, 0xd2, 64, 0x83, 0x60, 0x92, 60, 100},
         {{0, 0xd2, 64, 0}, {kBeat, 0x92, 60, 100}}},
        {"channel pressure, running status",
         {0x00, 0xd2, 64, 0x83, 0x60, 32, 0x00, 0x92, 60, 100},
         {{0, 0xd2, 64, 0}, {kBeat, 0xd2, 32, 0}, {kBeat, 0x92, 60, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiSequence s = parse(smf(0, 480, {concat({c.track, endOfTrack()})}));
        std::vector<Event> events;
        for (const auto& e : s.events) events.emplace_back(e.frame, e.status, e.data1, e.data2);
        EXPECT_EQ(events, c.events);
    }
}

// A tempo change in the first track times the events of every track after it.
TEST(MidiFile, tempoChangesTimeEveryTrack) {
    // Tempo is given in microseconds a beat, high byte first: 0x07a120 is 500000 and 0x0f4240 is
    // 1000000.
    const Bytes tempoTrack = {0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,  // 120 bpm
                              0x83, 0x60, 0xff, 0x51, 0x03, 0x0f, 0x42,
                              0x40,  // 60 bpm after a beat
                              0x00, 0xff, 0x2f, 0x00};
    // 0x87 0x40 is 7 * 128 + 64 = 960 ticks.
    const Bytes notes = {0x87, 0x40, 0x91, 62,  80,  // two beats in: one at 120, one at 60
                         0x00, 0xff, 0x2f, 0x00};
    const MidiSequence s = parse(smf(1, 480, {tempoTrack, notes}));
    ASSERT_EQ(s.events.size(), 1u);
    // The second beat lasts twice as long as the first, so the note falls at three half seconds.
    // The single event also shows that tempo changes are not listed as events.
    EXPECT_EQ(s.events[0].frame, kBeat + 2 * kBeat);
    EXPECT_EQ(s.events[0].status, 0x91);
}

// The second track's last message is at time 0, but its end of track comes 960 ticks later, and
// that sets the length at two beats. The first track ends after one.
TEST(MidiFile, lengthIsTheLastEventEndOfTrackIncluded) {
    const MidiSequence s =
        parse(smf(1, 480,
                  {{0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00},
                   {0x00, 0xc0, 5, 0x87, 0x40, 0xff, 0x2f, 0x00}}));
    EXPECT_EQ(s.events.size(), 3u);
    EXPECT_EQ(s.frames, 2 * kBeat);
}

// Sysex and meta events carry their own length, by which the parser must skip them to find the
// next delta. Of everything here, the volume change alone is kept.
TEST(MidiFile, sysexMetaAndWhatFollowsTheEndAreLeftOut) {
    const MidiSequence s =
        parse(smf(0, 480, {{0x00, 0xf0, 0x03, 0x7e, 0x09, 0xf7,               // sysex
                            0x00, 0xff, 0x03, 0x02, 'h',  'i',                // a track name
                            0x00, 0xb0, 7,    100,                            // volume
                            0x00, 0xff, 0x2f, 0x00, 0x00, 0x90, 60, 100}}));  // after the end
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].status, 0xb0);
}

TEST(MidiFile, smpteTimeAndUnknownChunks) {
    // 25 frames a second, 40 ticks a frame: a millisecond a tick.
    const std::uint16_t smpte = std::uint16_t((256 - 25) << 8 | 40);
    Bytes file =
        smf(0, smpte, {{0x87, 0x68, 0x90, 60, 100, 0x00, 0xff, 0x2f, 0x00}});  // 1000 ticks
    const Bytes alien = {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2};
    // MThd takes 14 bytes, 8 of header and 6 of content, so the unknown chunk lands before the
    // track. The header still counts one track.
    file.insert(file.begin() + 14, alien.begin(), alien.end());
    const MidiSequence s = parse(file);
    ASSERT_EQ(s.events.size(), 1u);
    // 0x87 0x68 is 7 * 128 + 104 = 1000 ticks, one second whatever the tempo.
    EXPECT_EQ(s.events[0].frame, platform::audio::kRate);
}

// The missing end is no error; the length is then the time of the note, 480 ticks in.
TEST(MidiFile, aTrackWithoutEndOfTrackEndsAtItsLastEvent) {
    const MidiSequence s = parse(smf(0, 480, {{0x83, 0x60, 0x90, 60, 100}}));
    EXPECT_EQ(s.frames, kBeat);
}

}  // namespace
