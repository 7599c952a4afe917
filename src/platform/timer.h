#pragma once
// A timer of the main window: an interval, an enabled flag and a handler.
// Normally driven by a QTimer on the UI thread; in manual mode (the replay
// driver, tests) it never ticks by itself and the driver calls tick().

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

class Timer {
public:
    Timer(int intervalMs, bool enabled, std::function<void()> onTick);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // One tick: the handler runs if the timer is enabled.
    void tick();

    // Set before timers are created: they then tick only through tick().
    static void setManual(bool manual);
    static bool manual();

private:
    int interval_;
    bool enabled_;
    std::function<void()> onTick_;
    QTimer qtimer_;
};

}  // namespace platform
