#include "platform/os/clock.h"

#include <chrono>
#include <thread>

namespace platform::os {
namespace {

class RealClock : public Clock {
public:
    int msSinceMidnightUtc() override {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const auto sinceMidnight = now - floor<days>(now);
        return static_cast<int>(duration_cast<milliseconds>(sinceMidnight).count());
    }
    std::int64_t nowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

RealClock realClock;
Clock* current = &realClock;

}  // namespace

Clock& clock() {
    return *current;
}

void setClock(Clock* clock) {
    current = clock ? clock : &realClock;
}

void VirtualClock::queueReadings(const std::deque<int>& readings) {
    readings_.insert(readings_.end(), readings.begin(), readings.end());
}

int VirtualClock::msSinceMidnightUtc() {
    if (!readings_.empty()) {
        last_ = readings_.front();
        readings_.pop_front();
    }
    return last_;
}

void VirtualClock::advance(std::int64_t ms) {
    if (ms <= 0) return;
    now_ += ms;
    if (onAdvance_) onAdvance_(ms);
}

}  // namespace platform::os
