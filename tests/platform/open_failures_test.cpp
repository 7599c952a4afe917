// Every way a sound file can fail to open: the open fails with a clear text
// naming the file, nothing stays open, and nothing hangs or crashes.

#include "open_failures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/media_player.h"
#include "platform/os/file.h"

namespace {

using namespace testing_media;
namespace fs = std::filesystem;

Setup bytes(const Bytes& b) {
    return [b](const SoundFolder& folder) { folder.put("Case.wav", b); };
}

Bytes withU16(Bytes b, std::size_t at, std::uint16_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
    return b;
}

// A WAV header whose data chunk claims size bytes, the file padded to match
// with a hole, so that nothing real is written.
Setup sparseWav(std::uint32_t size) {
    return [size](const SoundFolder& folder) {
        Bytes head = wav({.data = {}});
        for (int i = 0; i < 4; ++i) head[40 + std::size_t(i)] = std::uint8_t(size >> (8 * i));
        folder.put("Case.wav", head);
        fs::resize_file(folder.path("Case.wav"), head.size() + size);
    };
}

const Bytes kWav = toneWav(100);
// Where the fields of a plain WAV header lie.
constexpr std::size_t kTagAt = 20, kChannelsAt = 22, kRateAt = 24, kAlignAt = 32, kBitsAt = 34;

const Bytes kMidi =
    smf(0, 480, {{0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00}});

Bytes midiTrack(const Bytes& body) {
    return smf(0, 480, {body});
}
// A header that promises tracks it does not hold.
Bytes midiHeader(std::uint16_t format, std::uint16_t tracks) {
    Bytes b = smf(format, 480, {});
    b[10] = std::uint8_t(tracks >> 8);
    b[11] = std::uint8_t(tracks);
    return b;
}

const Failure kFailures[] = {
    {"missing", [](const SoundFolder&) {}, "No such file or directory"},
    {"empty", bytes({}), "empty"},
    {"garbage", bytes({0x13, 0x37, 0xde, 0xad, 0xbe, 0xef, 0, 1, 2, 3, 4, 5, 6, 7}), "neither"},
    {"textBehindTheName", bytes({'h', 'e', 'l', 'l', 'o', '\n'}), "neither"},
    {"folder", [](const SoundFolder& f) { fs::create_directory(f.path("Case.wav")); }, "folder"},
#ifdef _WIN32
    // Device names mean the device in every folder, with any extension.
    {"nulDevice", [](const SoundFolder&) {}, "not a regular file", "snd\\NUL"},
    {"nulDeviceAsWav", [](const SoundFolder&) {}, "not a regular file", "snd\\NUL.wav"},
#endif
#ifndef __EMSCRIPTEN__
    // WebAssembly's file layer over node keeps sizes in 32 bits.
    {"hugeSparseFile",
     [](const SoundFolder& f) {
         f.put("Case.wav", kWav);
         fs::resize_file(f.path("Case.wav"), 8ull << 30);
     },
     "too large"},
#endif
    {"truncatedWav", bytes(Bytes(kWav.begin(), kWav.end() - 50)), "truncated"},
    {"wavWithoutData", bytes(Bytes(kWav.begin(), kWav.begin() + 36)), "data chunk is missing"},
    {"riffWithoutFormat", bytes({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}),
     "format chunk"},
    {"shortFormat", bytes(withU16(Bytes(kWav.begin(), kWav.end()), 16, 8)), "too short"},
    {"sevenChannels", bytes(withU16(kWav, kChannelsAt, 7)), "7 channels"},
    {"rateOfZero", bytes(withU16(withU16(kWav, kRateAt, 0), kRateAt + 2, 0)), "sample rate"},
    {"twelveBitSamples", bytes(withU16(kWav, kBitsAt, 12)), "12-bit"},
    {"blockSizeMismatch", bytes(withU16(kWav, kAlignAt, 3)), "block size"},
    {"compressedWav", bytes(withU16(kWav, kTagAt, 2)), "encoding 2"},
    {"dataSizeBeyondTheFile", bytes(withU16(withU16(kWav, 42, 0x7fff), 40, 0)), "truncated"},
    {"wavTooLong", sparseWav(80u << 20), "too long"},
    {"truncatedMidi", bytes(Bytes(kMidi.begin(), kMidi.end() - 3)), "truncated"},
    {"midiFormat2", bytes(midiHeader(2, 1)), "format 2"},
    {"midiDivisionOfZero", bytes(smf(0, 0, {{0x00, 0xff, 0x2f, 0x00}})), "division"},
    {"midiTooManyTracks", bytes(midiHeader(1, 60000)), "too many tracks"},
    {"midiMissingTracks", bytes(midiHeader(1, 3)), "0 of 3 tracks"},
    {"midiFormat0WithTwoTracks", bytes(smf(0, 480, {endOfTrack(), endOfTrack()})), "format 0"},
    {"midiBadDeltaTime", bytes(midiTrack({0xff, 0xff, 0xff, 0xff, 0x7f, 0x90, 60, 100})), "delta"},
    {"midiRunningStatusWithoutStatus", bytes(midiTrack({0x00, 60, 100})), "without a status"},
    {"midiDataByteOutOfRange", bytes(midiTrack({0x00, 0x90, 0xc0, 100})), "out of range"},
    {"midiTempoOfZero", bytes(midiTrack({0x00, 0xff, 0x51, 0x03, 0, 0, 0})), "tempo of zero"},
    {"midiSysexPastTheEnd", bytes(midiTrack({0x00, 0xf0, 0x7f, 0x01})), "truncated"},
    {"midiUnknownEvent", bytes(midiTrack({0x00, 0xf4, 0x00})), "unknown event"},
    {"midiLongerThanAnHour",
     bytes(midiTrack(
         {0x00, 0xff, 0x51, 0x03, 0xff, 0xff, 0xff, 0x8f, 0xff, 0xff, 0x7f, 0x90, 60, 1})),
     "longer than"},
};

INSTANTIATE_TEST_SUITE_P(Media, OpenFailure, ::testing::ValuesIn(kFailures), failureName);

TEST_P(OpenFailure, failsWithAClearTextAndLeavesNothingOpen) {
    SoundFolder folder;
    GetParam().setup(folder);
    platform::audio::MediaPlayer player;
    const std::string name = GetParam().file;
    player.setFileName(name);
    std::string error;
    EXPECT_FALSE(player.open(error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    // Named as this system spells it: snd/Case.wav, snd\Case.wav on Windows.
    EXPECT_NE(error.find(platform::os::nativePath(name)), std::string::npos) << error;
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.length(), 0);
    player.play();
    EXPECT_FALSE(player.isPlaying());
}

// A failed open also closes what was open before.
TEST(OpenFailure, closesThePieceThatWasOpen) {
    SoundFolder folder;
    platform::audio::MediaPlayer player;
    player.setFileName(folder.put("Good.wav", kWav));
    std::string error;
    ASSERT_TRUE(player.open(error)) << error;
    player.setFileName("snd\\Gone.wav");
    EXPECT_FALSE(player.open(error));
    EXPECT_FALSE(player.isOpen());
}

TEST(OpenFailure, noFileName) {
    platform::audio::MediaPlayer player;
    std::string error;
    EXPECT_FALSE(player.open(error));
    EXPECT_NE(error.find("no file name"), std::string::npos) << error;
}

}  // namespace
