// The death wait over a device that takes its time to open again after a
// rest, as a sound server may: SDL's disk driver writes into a named pipe,
// and its opening blocks until this test opens the other end. The wait lasts
// the whole sound, counted from when the device really runs, however late
// that is.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "media_bytes.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/media_player.h"
#include "sound/media_players.h"
#include "sound/players.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The listening end of the pipe: opens it after a delay, then drains it until
// the device closes it.
class SlowListener {
public:
    explicit SlowListener(std::filesystem::path pipe) : pipe_(std::move(pipe)) {}
    ~SlowListener() { join(); }
    SlowListener(const SlowListener&) = delete;
    SlowListener& operator=(const SlowListener&) = delete;

    void openAfter(Clock::duration delay) {
        join();
        opened_ = false;
        thread_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            const int fd = ::open(pipe_.c_str(), O_RDONLY);  // waits for the device
            openedAt_ = Clock::now();
            opened_ = true;
            char buffer[1 << 16];
            while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
            }
            if (fd >= 0) ::close(fd);
        });
    }
    bool opened() const { return opened_; }
    Clock::time_point openedAt() const { return openedAt_; }
    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::filesystem::path pipe_;
    std::thread thread_;
    std::atomic<bool> opened_{false};
    Clock::time_point openedAt_;
};

bool deviceRunningWithin(bool running, Clock::duration bound) {
    const auto deadline = Clock::now() + bound;
    while (platform::audio::deviceRunning() != running && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    return platform::audio::deviceRunning() == running;
}

// A death sound of 300 ms over a device that rests after 100 ms of silence
// and opens through the pipe.
class SlowDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::mkfifo(pipe_.c_str(), 0600), 0);
        death_.setFileName(folder_.put("Death.wav", testing_media::toneWav(6615)));
        std::string error;
        ASSERT_TRUE(death_.open(error)) << error;
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", pipe_.c_str(), 1);
        platform::audio::restDeviceAfter(100ms);
        listener_.openAfter(0ms);
        platform::audio::startDevice();
        if (!platform::audio::deviceRunning()) {
            // The listener still waits for a device: let it go.
            while (!listener_.opened()) {
                const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                std::this_thread::sleep_for(1ms);
            }
            GTEST_SKIP() << "no disk driver in this SDL";
        }
        ASSERT_TRUE(deviceRunningWithin(false, 10s)) << "the device does not rest";
        listener_.join();
    }
    void TearDown() override {
        platform::audio::shutdown();
        listener_.join();
        platform::audio::restDeviceAfter(5s);
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }

    testing_media::SoundFolder folder_;
    std::filesystem::path pipe_ = folder_.root() / "device";
    SlowListener listener_{pipe_};
    platform::audio::MediaPlayer death_;
};

// Opening takes longer than the wait's margin beyond the sound: the wait
// still ends only when the sound has played to its end, and lasts the sound
// from when the device runs.
TEST_F(SlowDevice, deathWaitLastsTheWholeSoundOnceTheDeviceRuns) {
    const auto length = std::chrono::milliseconds(death_.length());
    listener_.openAfter(1s);
    death_.play();
    // While the device opens, a player set playing does not wait for it.
    std::this_thread::sleep_for(100ms);
    const auto before = Clock::now();
    death_.play();
    EXPECT_LT(Clock::now() - before, 500ms);
    sound::waitWhilePlaying(sound::PlatformPlayer(death_));
    const auto end = Clock::now();
    ASSERT_TRUE(listener_.opened()) << "the wait ended before the device opened";
    EXPECT_FALSE(death_.isPlaying()) << "the wait ended while the sound played";
    EXPECT_EQ(death_.position(), death_.length());
    // Generous: a test of behaviour, not a benchmark.
    EXPECT_GE(end - listener_.openedAt(), length - 100ms);
    EXPECT_LT(end - listener_.openedAt(), length + 2s);
}

// A device that does not open for a long while cannot hang the game: the wait
// gives up, and the sound plays once the device runs.
TEST_F(SlowDevice, deathWaitIsBoundedWhileTheDeviceDoesNotOpen) {
    listener_.openAfter(5s);
    const auto start = Clock::now();
    death_.play();
    sound::waitWhilePlaying(sound::PlatformPlayer(death_));
    EXPECT_LT(Clock::now() - start, 4s);
    EXPECT_FALSE(listener_.opened());
    const auto deadline = Clock::now() + 20s;
    while (death_.isPlaying() && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(listener_.opened());
    EXPECT_EQ(death_.position(), death_.length());
}

}  // namespace
