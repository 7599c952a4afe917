// The cache of rendered music in every state it may be found in: a file cut
// short, corrupted, written by another version, for another piece or with
// another soundfont, a cache folder that is missing, read-only, full or not
// a folder at all, and games writing the same piece at once. The piece
// always plays as it should, streamed from a checked rendering or through
// the synthesizer, never noise, a crash or a hang; and a rendering is
// written afresh where it can be, or said once where it cannot.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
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
    Bytes silent;   // the same file of a rendering that is silence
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
         // Whole and checked, but what another renderer made: never heard.
         Bytes bytes = p.silent;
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

// How many files of that extension lie under root: the renderings (.pcm),
// or pieces of a file being written (.part).
int filesUnder(const fs::path& root, const char* extension) {
    int count = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->path().extension() == extension) ++count;
    return count;
}

class MusicCache : public MusicTest<::testing::TestWithParam<Breakage>> {
protected:
    void TearDown() override {
        MusicTest::TearDown();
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
    audio::RenderedPiece silence = rendered;
    std::fill(silence.samples.begin(), silence.samples.end(), std::int16_t(0));
    const std::uint64_t key = audio::music_cache::keyOf(piece);
    const Place place{cache.root(), audio::music_cache::pathOf(key),
                      audio::music_cache::fileBytes(key, rendered),
                      audio::music_cache::fileBytes(key, silence)};
    if (!GetParam().breakIt(place)) GTEST_SKIP() << "this machine cannot break it that way";

    audio::MediaPlayer player;
    ASSERT_TRUE(openCached(player, folder.put("Short.mid", shortPiece())));
    player.play();
    const std::vector<float> out = mixed(2.0);
    EXPECT_LE(largestDifference(out, rendered, 0), kQuantum);
    EXPECT_EQ(filesUnder(cache.root(), ".part"), 0);
    EXPECT_EQ(audio::music_cache::open(key) != nullptr, GetParam().writable);
    // From its next start the piece streams its fresh rendering; where none
    // could be written, it goes on through the synthesizer (which then stands
    // elsewhere in its own blocks: the same music, not the same samples).
    player.rewind();
    player.play();
    const std::vector<float> again = mixed(1.0);
    if (GetParam().writable)
        EXPECT_LE(largestDifference(again, rendered, 0), kQuantum);
    else
        EXPECT_NEAR(rmsOf(again, 0.1, 0.9), rmsOf(out, 0.1, 0.9), 0.1 * rmsOf(out, 0.1, 0.9));
    setVariable("HOME", homeBefore);
}

INSTANTIATE_TEST_SUITE_P(Broken, MusicCache, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens the piece as a game would with another soundfont installed: a copy
// of this one, of today's date, mounted over it in a mount namespace of its
// own. The exit status of the process it runs in: 77 where no such mount
// can be made.
int openWithAnotherSoundfont(const std::string& name, const fs::path& scratch) {
    std::string soundfont;
    for (const std::string& path : platform::os::soundfontPaths())
        if (soundfont.empty() && platform::os::isRegularFile(path.c_str()))
            soundfont = fs::canonical(path).string();
    const fs::path copy = scratch / "another.sf2";
    std::error_code ec;
    if (!fs::copy_file(soundfont, copy, ec)) return 1;
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(copy.c_str(), soundfont.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return 77;
    audio::MediaPlayer player;
    return openCached(player, name) ? 0 : 1;
}

// A rendering made with another soundfont is never played: a game whose
// soundfont has changed since (another one installed, or this one replaced)
// renders the piece anew.
TEST_F(MusicCache, aRenderingMadeWithAnotherSoundfontIsRenderedAnew) {
    ScratchCache cache;
    SoundFolder folder;
    const std::string name = folder.put("Short.mid", shortPiece());
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) ::_exit(openWithAnotherSoundfont(name, cache.root()));
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mounts here";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(filesUnder(cache.root(), ".pcm"), 1);

    audio::MediaPlayer player;
    ASSERT_TRUE(openCached(player, name));
    EXPECT_EQ(filesUnder(cache.root(), ".pcm"), 2);
}

// Where the cache cannot be written, the first piece says so once; the
// rest of the run renders nothing more, so no later piece says it again.
TEST_F(MusicCache, aCacheThatCannotBeWrittenIsSaidOnceAndNotTriedAgain) {
    ScratchCache cache;
    SoundFolder folder;
    put(cache.root() / "a-file", {1, 2, 3});
    setVariable(kCacheVariable, (cache.root() / "a-file").string());
    // A second piece: one note.
    const Bytes note =
        smf(0, 480, {{0x00, 0x90, 67, 100, 0x83, 0x60, 0x80, 67, 0, 0x00, 0xff, 0x2f, 0x00}});
    testing::internal::CaptureStderr();
    for (const auto& [file, bytes] : {std::pair{"Short.mid", shortPiece()}, {"Note.mid", note}}) {
        audio::MediaPlayer player;
        EXPECT_TRUE(openCached(player, folder.put(file, bytes))) << file;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    int lines = 0;
    for (std::size_t at = said.find("cannot be kept"); at != std::string::npos;
         at = said.find("cannot be kept", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1) << said;
}

// A rendering changed on disk while it streams (written over in place, as
// no game does) is never heard: the piece goes on through the synthesizer
// from where it failed, as after a pause.
TEST_F(MusicCache, renderingChangedWhilePlayingIsNeverHeard) {
    ScratchCache cache;
    SoundFolder folder;
    audio::MediaPlayer player;
    ASSERT_TRUE(openCached(player, folder.put("Short.mid", shortPiece())));
    const std::string path =
        audio::music_cache::pathOf(audio::music_cache::keyOf(parsed(shortPiece())));
    ASSERT_TRUE(fs::is_regular_file(path));
    player.play();
    EXPECT_GT(rmsOf(mixed(0.3), 0.1, 0.3), 0.01);
    {
        std::ofstream noise(path, std::ios::binary | std::ios::in);  // the same file, in place
        std::mt19937 random(7);
        for (int i = 0; i < 1 << 20; ++i) noise.put(char(random()));
    }
    // The block being read plays out; the next one fails.
    const std::vector<float> failing = mixed(0.2);
    const std::vector<float> after = mixed(1.0);  // the synthesizer loaded meanwhile
    for (const std::vector<float>* part : {&failing, &after})
        for (float sample : *part) ASSERT_LT(std::abs(sample), 0.5f);
    EXPECT_LT(rmsOf(after, 0.0, 0.6), 1e-4);    // the chord, cut where the rendering failed
    EXPECT_GT(rmsOf(after, 0.72, 0.85), 0.01);  // the note at 1.2 s
}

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
        if (const auto read = audio::music_cache::open(kKey)) {
            ++found;
            ASSERT_EQ(samplesOf(*read), samplesOf(piece));
        } else {
            ASSERT_EQ(found, 0) << "a file once whole is always whole";
        }
    }
    for (int s : status) EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0);
    ASSERT_NE(audio::music_cache::open(kKey), nullptr);
    EXPECT_EQ(filesUnder(cache.root(), ".part"), 0);
}

}  // namespace
