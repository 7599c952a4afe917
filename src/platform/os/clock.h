#pragma once
// Where the game's time comes from. The game runs on the real clock; the
// replay driver and the tests install a VirtualClock that moves only when
// told to, so the same code runs in virtual time.

#include <cstdint>
#include <deque>
#include <functional>

namespace platform::os {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since midnight UTC (0 .. 86 399 999).
    virtual int msSinceMidnightUtc() = 0;
    // Monotonic milliseconds, for bounded waits.
    virtual std::int64_t nowMs() = 0;
    // Blocks the calling thread (or moves virtual time) by ms.
    virtual void sleep(int ms) = 0;
};

// Monotonic milliseconds of the real clock, whichever clock is installed:
// for what keeps real time under the replay driver too (the sound device,
// the controllers).
std::int64_t steadyMs();

Clock& clock();
// Installs another clock (the caller keeps it alive); nullptr restores the real one.
void setClock(Clock* clock);

class VirtualClock : public Clock {
public:
    // Readings for the following msSinceMidnightUtc calls, consumed in order;
    // the last one repeats once the queue is used up. Before any, 0.
    void queueReadings(const std::deque<int>& readings);
    int msSinceMidnightUtc() override;
    std::int64_t nowMs() override { return now_; }
    void sleep(int ms) override { advance(ms); }
    // Moves virtual time; whatever listens (the silent audio output) follows.
    void advance(std::int64_t ms);
    void setOnAdvance(std::function<void(std::int64_t ms)> onAdvance) {
        onAdvance_ = std::move(onAdvance);
    }

private:
    std::deque<int> readings_;
    int last_ = 0;
    std::int64_t now_ = 0;
    std::function<void(std::int64_t)> onAdvance_;
};

}  // namespace platform::os
