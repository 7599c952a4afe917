// The cache of rendered music in every state it may be found in: a file cut
// short, corrupted, written by another version or for another piece, a
// cache folder that is missing, read-only, full or not a folder at all, and
// games writing the same piece at once. The piece always plays as it should,
// streamed from a checked rendering or through the synthesizer, never noise,
// a crash or a hang; and a rendering is written afresh where it can be.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "music_fixtures.h"

namespace {

namespace fs = std::filesystem;
namespace audio = platform::audio;
using namespace testing_media;

struct Place {
    fs::path root;  // the scratch cache
    fs::path file;  // where the piece's rendering is kept
    Bytes good;     // what a whole rendering's file holds
};

void put(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Breakage {
    const char* name;
    // False when this machine cannot break the cache that way.
    bool (*breakIt)(const Place& place);
    bool writable;  // a whole rendering is there afterwards
};

const Breakage kBreakages[] = {
    {"cutShort",
     [](const Place& p) {
         put(p.file, Bytes(p.good.begin(), p.good.begin() + long(p.good.size() / 2)));
         return true;
     },
     true},
    {"corrupted",
     [](const Place& p) {
         Bytes bytes = p.good;
         bytes[bytes.size() / 2] ^= 0x5a;
         put(p.file, bytes);
         return true;
     },
     true},
    {"otherVersion",
     [](const Place& p) {
         Bytes bytes = p.good;
         bytes[8] ^= 0x01;  // the renderer's version
         put(p.file, bytes);
         return true;
     },
     true},
    {"otherPiece",
     [](const Place& p) {
         Bytes bytes = p.good;
         bytes[16] ^= 0x01;  // the key
         put(p.file, bytes);
         return true;
     },
     true},
    {"empty",
     [](const Place& p) {
         put(p.file, {});
         return true;
     },
     true},
    {"folderMissing",
     [](const Place& p) {
         setVariable(kCacheVariable, (p.root / "not" / "there" / "yet").string());
         return true;
     },
     true},
    {"folderIsAFile",
     [](const Place& p) {
         put(p.root / "a-file", {1, 2, 3});
         setVariable(kCacheVariable, (p.root / "a-file").string());
         return true;
     },
     false},
    {"fileIsAFolder",
     [](const Place& p) {
         fs::create_directories(p.file / "inside");
         return true;
     },
     false},
    {"readOnlyFolder",
     [](const Place& p) {
         if (::geteuid() == 0) return false;  // root writes anyway
         fs::create_directories(p.file.parent_path());
         fs::permissions(p.file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         return true;
     },
     false},
    {"full",
     [](const Place&) {
         // Files may grow to 4 kB only, as on a full disk (a write fails).
         ::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{4096, RLIM_INFINITY};
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     false},
    {"noCacheFolder",
     [](const Place&) {
         setVariable(kCacheVariable, "");
         setVariable("HOME", "");
         return true;
     },
     false},
};

void PrintTo(const Breakage& breakage, std::ostream* out) {
    *out << breakage.name;
}

bool partFilesUnder(const fs::path& root) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->path().extension() == ".part") return true;
    return false;
}

class MusicCache : public ::testing::TestWithParam<Breakage> {
protected:
    void SetUp() override {
        if (!haveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
        audio::startVirtual();
    }
    void TearDown() override {
        audio::music_cache::enable(false);
        audio::shutdown();
        rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
    }
};

TEST_P(MusicCache, pieceSoundsAsItShould) {
    ScratchCache cache;
    SoundFolder folder;
    const char* home = std::getenv("HOME");
    const std::string homeBefore = home ? home : "";
    const platform::media::MidiSequence piece = parsed(shortPiece());
    const audio::RenderedPiece rendered = rendering(piece);
    const std::uint64_t key = audio::music_cache::keyOf(piece);
    const Place place{cache.root(), audio::music_cache::pathOf(key),
                      audio::music_cache::fileBytes(key, rendered)};
    if (!GetParam().breakIt(place)) GTEST_SKIP() << "this machine cannot break it that way";

    audio::music_cache::enable(true);
    audio::MediaPlayer player;
    player.setFileName(folder.put("Short.mid", shortPiece()));
    std::string error;
    ASSERT_TRUE(player.open(error)) << error;
    audio::music_cache::waitUntilIdle();
    player.play();
    const std::vector<float> out = mixed(2.0);
    EXPECT_LE(largestDifference(out, rendered, 0), kQuantum);
    EXPECT_FALSE(partFilesUnder(cache.root()));
    EXPECT_EQ(audio::music_cache::read(key) != nullptr, GetParam().writable);
    // Streams the fresh rendering from its next start, wherever it is kept.
    player.rewind();
    player.play();
    EXPECT_LE(largestDifference(mixed(1.0), rendered, 0), kQuantum);
    setVariable("HOME", homeBefore);
}

INSTANTIATE_TEST_SUITE_P(Broken, MusicCache, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

// Games writing the same piece at once, while another reads it: every read
// finds no file or a whole one, and no piece of a file is left behind.
TEST(MusicCacheWriters, twoGamesWritingAtOnceLeaveOneWholeFile) {
    ScratchCache cache;
    audio::RenderedPiece piece;
    piece.length = 20000;
    for (int i = 0; i < 2 * 30000; ++i) piece.samples.push_back(std::int16_t(i * 7));
    constexpr std::uint64_t kKey = 0x1234;
    pid_t writers[2];
    for (pid_t& writer : writers) {
        writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            std::string error;
            for (int i = 0; i < 40; ++i)
                if (!audio::music_cache::write(kKey, piece, error)) ::_exit(1);
            ::_exit(0);
        }
    }
    int found = 0;
    int status[2] = {};
    bool done[2] = {};
    while (!(done[0] && done[1])) {
        for (int i = 0; i < 2; ++i)
            if (!done[i]) done[i] = ::waitpid(writers[i], &status[i], WNOHANG) == writers[i];
        if (const auto read = audio::music_cache::read(kKey)) {
            ++found;
            ASSERT_EQ(read->samples, piece.samples);
        } else {
            ASSERT_EQ(found, 0) << "a file once whole is always whole";
        }
    }
    for (int s : status) EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0);
    ASSERT_NE(audio::music_cache::read(kKey), nullptr);
    EXPECT_FALSE(partFilesUnder(cache.root()));
}

}  // namespace
