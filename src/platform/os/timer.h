#pragma once
// A timer of the main window: an interval, an enabled flag and a handler.
// Normally driven by a QTimer on the UI thread; in manual mode (the replay
// driver, tests) it never ticks by itself and the driver calls tick().

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::os {

class Timer {
public:
    Timer(int intervalMs, bool enabled, std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // One tick: the handler runs if the timer is enabled.
    void tick();
    // How often the handler has run, for tests and measurements.
    std::uint64_t ticks() const { return ticks_; }

    // For a handler that can only act on what other events of the UI thread
    // change: it then ticks only while such events come, at least once one
    // interval after each, and sleeps while nothing happens. A tick during
    // which events came (the handler acted) is followed by another.
    void setWakeOnEvents(bool wake);
    bool wakesOnEvents() const { return waker_ != nullptr; }

    // Set before timers are created: they then tick only through tick().
    static void setManual(bool manual);
    static bool manual();

    // Told of every tick that runs a handler, just before it runs (the
    // recorder); none by default.
    using TickObserver = void (*)(const Timer& timer);
    static void setTickObserver(TickObserver observer);

private:
    class Waker;
    void wake();
    void timedOut();
    bool running() const;

    int interval_;
    bool enabled_;
    bool woken_ = false;
    std::uint64_t ticks_ = 0;
    std::function<void()> onTick_;
    QTimer qtimer_;
    std::unique_ptr<Waker> waker_;
};

}  // namespace platform::os
