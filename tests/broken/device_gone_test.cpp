// The audio device going away during play: SDL's disk driver writes the
// sound to a file that may grow only so far, so its writes fail after about
// half a second and SDL reports the device removed, as it does for a
// headset pulled out. The players go on silently and keep real time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "media_bytes.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/media_player.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Standard error goes to a file while this lives.
class CapturedStderr {
public:
    explicit CapturedStderr(const std::filesystem::path& file) : file_(file), saved_(::dup(2)) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~CapturedStderr() { restore(); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    std::string text() {
        restore();
        std::ifstream in(file_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    void restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::filesystem::path file_;
    int saved_;
};

// How long the player takes to play its piece to the end, at most bound.
Clock::duration playThrough(platform::audio::MediaPlayer& player, Clock::duration bound) {
    const auto start = Clock::now();
    player.play();
    while (player.isPlaying() && Clock::now() - start < bound) std::this_thread::sleep_for(5ms);
    return Clock::now() - start;
}

TEST(AudioDeviceGone, playersGoOnSilentlyAndKeepTime) {
    testing_media::SoundFolder folder;
    platform::audio::MediaPlayer effect;
    effect.setFileName(folder.put("Two.wav", testing_media::toneWav(2 * 22050)));  // 2 s
    std::string error;
    ASSERT_TRUE(effect.open(error)) << error;

    CapturedStderr captured(folder.root() / "stderr.txt");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (folder.root() / "device.raw").c_str(), 1);
    // Past the limit a write fails (instead of the signal ending the process).
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit saved = limit;
    limit.rlim_cur = 176'400;  // half a second of 44.1 kHz stereo floats
    ::setrlimit(RLIMIT_FSIZE, &limit);

    platform::audio::startDevice();
    const auto first = playThrough(effect, 30s);
    EXPECT_FALSE(effect.isPlaying()) << "stuck after the device went away";
    // Played to its end, it starts again from its beginning, silently now.
    const auto second = playThrough(effect, 30s);
    EXPECT_FALSE(effect.isPlaying());
    platform::audio::shutdown();
    ::setrlimit(RLIMIT_FSIZE, &saved);

    const std::string said = captured.text();
    EXPECT_NE(said.find("the sound device went away; playing silently"), std::string::npos) << said;
    // Never faster than the piece lasts: time is kept, not skipped.
    EXPECT_GE(first, 1900ms);
    EXPECT_GE(second, 1900ms);
}

}  // namespace
