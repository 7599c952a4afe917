// Music rendered once and streamed: the rendering is what the synthesizer
// plays, and a piece that streams it sounds as it did through the
// synthesizer, pauses, loops and stops included.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "music_fixtures.h"
#include "platform/audio/mixer.h"

namespace {

using namespace testing_media;
namespace audio = platform::audio;

using RenderedMusic = MusicTest<>;

// Played through the synthesizer from its start, a piece sounds as its
// rendering, to the last sample that rings on after its end. Each case runs
// in a process of its own, so the synthesizer has played nothing before.
struct Piece {
    const char* name;
    double seconds;  // compared up to here
};

class RenderingMatchesSynthesis : public RenderedMusic,
                                  public ::testing::WithParamInterface<Piece> {};

TEST_P(RenderingMatchesSynthesis, sampleForSample) {
    SoundFolder folder;
    const std::string name = GetParam().name;
    const std::string file = name == "short" ? folder.put("Short.mid", shortPiece())
                                             : std::string(KM_SND_DIR) + "/" + name;
    audio::MediaPlayer player;
    player.setFileName(file);
    std::string error;
    ASSERT_TRUE(player.open(error)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::os::readFile(platform::os::nativePath(file), 1 << 24, bytes, error));
    const audio::RenderedPiece rendered = rendering(parsed(bytes));
    ASSERT_GT(rendered.frames(), rendered.length);  // something rings on
    player.play();
    const std::vector<float> live = mixed(GetParam().seconds);
    EXPECT_LE(largestDifference(live, rendered, 0), kQuantum);
    EXPECT_GT(rmsOf(live, 0.2, 0.8), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Pieces, RenderingMatchesSynthesis,
                         ::testing::Values(Piece{"short", 3.0}, Piece{"Victory.mid", 4.0}),
                         [](const auto& info) {
                             return std::string(info.param.name).substr(0, 5);
                         });

// The first open renders the piece into the cache; a later one streams it
// from there, to the sample, and the synthesizer is never loaded.
TEST_F(RenderedMusic, laterOpensStreamWithoutTheSynthesizer) {
    ScratchCache cache;
    SoundFolder folder;
    const std::string name = folder.put("Short.mid", shortPiece());
    const audio::RenderedPiece rendered = rendering(parsed(shortPiece()));
    {
        audio::MediaPlayer first;
        ASSERT_TRUE(openCached(first, name));
    }
    const std::string path =
        audio::music_cache::pathOf(audio::music_cache::keyOf(parsed(shortPiece())));
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_EQ(path.rfind(cache.root().string(), 0), 0u);

    audio::MediaPlayer player;
    ASSERT_TRUE(openCached(player, name));
    player.play();
    const std::vector<float> out = mixed(3.0);
    EXPECT_LE(largestDifference(out, rendered, 0), 1e-6);
    EXPECT_FALSE(audio::Mixer::instance().hasSynth());
    EXPECT_EQ(player.position(), player.length());
}

// A loop restart and the victory tune's rewind start the piece again from
// its rendering's beginning, cutting what rang on; a stop silences it at once.
TEST_F(RenderedMusic, restartsAndStopsAsThroughTheSynthesizer) {
    ScratchCache cache;
    SoundFolder folder;
    const audio::RenderedPiece rendered = rendering(parsed(shortPiece()));
    audio::MediaPlayer player;
    ASSERT_TRUE(openCached(player, folder.put("Short.mid", shortPiece())));
    player.play();
    mixedFrames(rendered.length);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.position(), player.length());
    // Still ringing, as the synthesizer's released notes did.
    const std::vector<float> ringing = mixed(0.1);
    EXPECT_LE(largestDifference(ringing, rendered, rendered.length), 1e-6);
    EXPECT_GT(rmsOf(ringing, 0.0, 0.1), 1e-3);

    player.rewind();
    player.play();
    const std::vector<float> again = mixed(0.5);
    EXPECT_LE(largestDifference(again, rendered, 0), 1e-6);
    player.stop();
    EXPECT_EQ(rmsOf(mixed(0.2), 0.0, 0.2), 0.0);
}

// A pause cuts the notes that sound; the synthesizer holds none of them on
// resuming, so only the notes that begin later are heard. A rendered piece
// does the same (it goes on through the synthesizer from there).
class PauseCutsHeldNotes : public RenderedMusic, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseCutsHeldNotes, untilTheNextNote) {
    ScratchCache cache;
    SoundFolder folder;
    audio::MediaPlayer player;
    const std::string name = folder.put("Short.mid", shortPiece());
    if (GetParam()) {
        ASSERT_TRUE(openCached(player, name));
    } else {
        player.setFileName(name);
        std::string error;
        ASSERT_TRUE(player.open(error)) << error;
    }
    player.play();
    EXPECT_GT(rmsOf(mixed(0.5), 0.3, 0.5), 0.01);  // the chord
    player.pause();
    EXPECT_EQ(player.position(), 500);
    player.resume();
    const std::vector<float> after = mixed(1.0);
    EXPECT_LT(rmsOf(after, 0.0, 0.65), 1e-4);   // the chord's rest stays cut
    EXPECT_GT(rmsOf(after, 0.72, 0.85), 0.01);  // the note at 1.2 s
    EXPECT_EQ(player.position(), player.length());
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseCutsHeldNotes, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "rendered" : "synthesised");
                         });

// The program in tools/ writes the rendering as a WAV file.
TEST_F(RenderedMusic, toolWritesTheRenderingAsWav) {
    SoundFolder folder;
    folder.put("Short.mid", shortPiece());
    const std::filesystem::path wav = folder.root() / "short.wav";
    const std::string command = std::string(KM_RENDER_MUSIC) + " \"" +
                                folder.path("Short.mid").string() + "\" \"" + wav.string() +
                                "\" > \"" + (folder.root() / "length.txt").string() + "\"";
#ifdef _WIN32
    // cmd takes off the outermost quotes.
    ASSERT_EQ(std::system(("\"" + command + "\"").c_str()), 0);
#else
    ASSERT_EQ(std::system(command.c_str()), 0);
#endif
    const audio::RenderedPiece rendered = rendering(parsed(shortPiece()));
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(platform::os::readFile(wav.string(), 1 << 24, bytes, error)) << error;
    EXPECT_EQ(bytes, audio::wavFile(rendered.samples));
    std::vector<std::uint8_t> length;
    ASSERT_TRUE(platform::os::readFile((folder.root() / "length.txt").string(), 64, length, error));
    EXPECT_EQ(std::string(length.begin(), length.end()), std::to_string(rendered.length) + "\n");
}

}  // namespace
