// The system's side of the platform: the clock, libraries opened at run time,
// sound names as paths, where soundfonts are looked for.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "platform/os/shared_library.h"
#include "platform/os/soundfonts.h"

namespace {

namespace os = platform::os;

// The system's own reading of the time of day agrees with the C++ library's.
TEST(Os, clockReadsTheTimeOfDayUtc) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto expected = duration_cast<milliseconds>(now - floor<days>(now)).count();
    const int read = os::clock().msSinceMidnightUtc();
    ASSERT_GE(read, 0);
    ASSERT_LT(read, 86'400'000);
    const auto apart = (read - expected + 86'400'000) % 86'400'000;
    EXPECT_LT(std::min<long long>(apart, 86'400'000 - apart), 1000) << read << " " << expected;
}

TEST(Os, clockSleepsAtLeastWhatIsAsked) {
    const std::int64_t before = os::clock().nowMs();
    os::clock().sleep(20);
    EXPECT_GE(os::clock().nowMs() - before, 20);
}

TEST(Os, missingLibraryGivesTheLoadersReason) {
    os::SharedLibrary library;
    std::string why;
    EXPECT_FALSE(library.open("kestrel-mazes-no-such-library", why));
    EXPECT_FALSE(why.empty());
    void (*fn)() = nullptr;
    EXPECT_FALSE(library.bind(fn, "anything", why));
    EXPECT_EQ(why, "missing anything");
}

// The game's names keep the backslash where it is the separator.
TEST(Os, soundNamesAsPaths) {
#ifdef _WIN32
    EXPECT_EQ(os::nativePath("snd\\Gun.wav"), "snd\\Gun.wav");
#else
    EXPECT_EQ(os::nativePath("snd\\Gun.wav"), "snd/Gun.wav");
#endif
}

// Where no folder holds snd/ (neither the working folder nor any beside this
// test), a sound name stays the game's own; an absolute name is never joined
// to another folder.
TEST(Os, soundPathsStayAsGivenWhereNoFolderHoldsThem) {
    for (const char* name :
         {"snd\\Gun.wav", "Gun.wav", "\\\\.\\pipe\\kestrel-mazes", "C:\\snd\\Gun.wav", "/snd\\x"})
        EXPECT_EQ(os::soundPath(name), os::nativePath(name)) << name;
}

TEST(Os, soundfontsAreLookedForWhereTheSystemKeepsThem) {
    const std::vector<std::string> paths = os::soundfontPaths();
#ifdef __EMSCRIPTEN__
    // None in a browser: the music is rendered when the site is built.
    EXPECT_TRUE(paths.empty());
    return;
#endif
    ASSERT_FALSE(paths.empty());
#ifdef _WIN32
    // Beside the program first (this test's folder), FluidSynth's default last.
    EXPECT_NE(paths.front().find("\\platform\\TimGM6mb.sf2"), std::string::npos) << paths.front();
    EXPECT_NE(paths.back().find("\\soundfonts\\default.sf2"), std::string::npos) << paths.back();
#else
    EXPECT_EQ(paths.front(), "/usr/share/sounds/sf2/default-GM.sf2");
#endif
}

TEST(Os, onlyRegularFilesAreRegular) {
    EXPECT_FALSE(os::isRegularFile("."));
    EXPECT_FALSE(os::isRegularFile("kestrel-mazes-no-such-file"));
}

}  // namespace
