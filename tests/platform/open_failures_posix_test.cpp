// The open failures of POSIX systems: FIFOs, devices behind links, link
// loops, file modes (open_failures.h).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "open_failures.h"
#include "platform/audio/media_player.h"

namespace {

using namespace testing_media;
namespace fs = std::filesystem;

const Failure kPosixFailures[] = {
// WebAssembly's file layer over node makes no FIFOs, and its C library words
// a link loop otherwise ("Symbolic link loop").
#ifndef __EMSCRIPTEN__
    {"fifo", [](const SoundFolder& f) { ::mkfifo(f.path("Case.wav").c_str(), 0644); },
     "not a regular file"},
#endif
    {"devZeroLink",
     [](const SoundFolder& f) { fs::create_symlink("/dev/zero", f.path("Case.wav")); },
     "not a regular file"},
#ifndef __EMSCRIPTEN__
    {"symlinkLoop",
     [](const SoundFolder& f) { fs::create_symlink("Case.wav", f.path("Case.wav")); },
     "symbolic links"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Posix, OpenFailure, ::testing::ValuesIn(kPosixFailures), failureName);

// Root reads any file, so this one only means something for other users.
TEST(OpenFailure, unreadableFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can read a file of mode 000";
    SoundFolder folder;
    platform::audio::MediaPlayer player;
    player.setFileName(folder.put("Locked.wav", toneWav(100)));
    fs::permissions(folder.path("Locked.wav"), fs::perms::none);
    std::string error;
    EXPECT_FALSE(player.open(error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
}

}  // namespace
