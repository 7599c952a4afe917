/*
 * Supplies the time through one replaceable Clock: the system's by default, or whatever setClock
 * installs. steadyMs stands apart and reads the steady clock even when another Clock is installed.
 */
#include "platform/os/clock.h"

#include <chrono>
#include <thread>

#ifdef _WIN32
#include <windows.h>
// timeBeginPeriod; needs windows.h first
#include <mmsystem.h>
#endif

namespace platform::os {
namespace {

class RealClock : public Clock {
public:
    int msSinceMidnightUtc() override {
#ifdef _WIN32
        // 100 ns steps since 1601-01-01, a midnight.
        FILETIME now{};
        GetSystemTimePreciseAsFileTime(&now);
        const std::uint64_t steps = std::uint64_t(now.dwHighDateTime) << 32 | now.dwLowDateTime;
        // 10,000 steps make a millisecond, and the remainder by a day's 86,400,000 leaves 0 to
        // 86,399,999. The whole count would not fit an int, so the cast comes last.
        return static_cast<int>(steps / 10'000 % 86'400'000);
#else
        using namespace std::chrono;
        const auto now = system_clock::now();
        const auto sinceMidnight = now - floor<days>(now);
        return static_cast<int>(duration_cast<milliseconds>(sinceMidnight).count());
#endif
    }
    std::int64_t nowMs() override {
        return steadyMs();
    }
    void sleep(int ms) override {
#ifdef _WIN32
        // Windows sleeps in steps of 15.6 ms unless asked for 1 ms; asked once,
        // it holds to the end of the process.
        static const bool fine = timeBeginPeriod(1) == TIMERR_NOERROR;
        (void)fine;
#endif
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

RealClock realClock;
Clock* current = &realClock;

}  // namespace

Clock& clock() {
    return *current;
}

std::int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The clock is not owned and must live until another is set; null brings back the real one.
void setClock(Clock* clock) {
    current = clock ? clock : &realClock;
}

void VirtualClock::queueReadings(const std::deque<int>& readings) {
    readings_.insert(readings_.end(), readings.begin(), readings.end());
}

// Each call uses up one queued reading, and the last one repeats once the queue is empty: 100 and
// 200 queued give 100, 200, 200.
int VirtualClock::msSinceMidnightUtc() {
    if (!readings_.empty()) {
        last_ = readings_.front();
        readings_.pop_front();
    }
    return last_;
}

void VirtualClock::advance(std::int64_t ms) {
    if (ms <= 0) return;
    // now_ moves before the callback runs, so the callback finds the step already counted.
    now_ += ms;
    if (onAdvance_) onAdvance_(ms);
}

}  // namespace platform::os
