#pragma once
// The outputs that drive the mixer, one file each behind one interface:
// the SDL device (device_output.cpp), the device resting after a silence
// (resting_output.cpp), real time in silence where the device failed or
// went away (silent_output.cpp) and the replay driver's virtual time
// (virtual_output.cpp). audio_output.cpp holds the one current output and
// the keeper thread that lets an output change into the next.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace platform::audio {

// What the keeper thread lends an output for one round: the outputs' lock,
// held (an output may free it while it waits or opens a device), the
// condition that wakes the keeper, and the settings.
struct Keeping {
    std::unique_lock<std::mutex>& lock;
    std::condition_variable& wake;
    const bool& stopping;
    const std::chrono::milliseconds& restAfter;
};

class Output {
public:
    virtual ~Output() = default;  // closes whatever it holds
    // Whether an SDL device is open and running now.
    virtual bool deviceRunning() const { return false; }
    // Whether it moves only with virtual time (advance).
    virtual bool isVirtual() const { return false; }
    // Whether it waits for a piece set playing to wake the keeper.
    virtual bool waitsForSound() const { return false; }
    // Virtual time moved on by ms (> 0): the frames the pieces move on.
    virtual std::int64_t advance(std::int64_t) { return 0; }
    // Whether the keeper thread watches it.
    virtual bool kept() const { return false; }
    // One round of the keeper, with the lock held: the output that follows
    // this one (which has closed what it held), or null to stay.
    virtual std::unique_ptr<Output> keep(Keeping&) { return nullptr; }
};

// The SDL device.
class DeviceOutput : public Output {
public:
    // Opens it, paused; null, with the error text, where there is none.
    static std::unique_ptr<DeviceOutput> open(std::string& why);
    ~DeviceOutput() override;
    // Lets it play: from now on its callback drives the mixer.
    void run();

    bool deviceRunning() const override { return true; }
    bool kept() const override { return true; }
    std::unique_ptr<Output> keep(Keeping& keeping) override;

private:
    DeviceOutput() = default;
    static void callback(void* self, std::uint8_t* stream, int bytes);
    void close();

    std::uint32_t device_ = 0;                // SDL_AudioDeviceID
    std::atomic<std::int64_t> lastSound_{0};  // steady clock, ms: the callback's last sound
};

// The device closed after a silence, until something plays.
class RestingOutput : public Output {
public:
    bool waitsForSound() const override { return true; }
    bool kept() const override { return true; }
    std::unique_ptr<Output> keep(Keeping& keeping) override;
};

// No device: the players keep real time in silence.
class SilentOutput : public Output {
public:
    SilentOutput();
    ~SilentOutput() override;
};

// Silent, moved only by the replay driver's (or a test's) virtual time.
class VirtualOutput : public Output {
public:
    bool isVirtual() const override { return true; }
    std::int64_t advance(std::int64_t ms) override;

private:
    std::int64_t ms_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace platform::audio
