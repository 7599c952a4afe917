/*
 * Forwards the ticks of a QTimer to a handler while the enabled flag is set; in the shared manual
 * mode the flag still changes, but the QTimer is left alone.
 */
#include "platform/timer.h"

namespace platform {
namespace {
bool manualMode = false;
}

Timer::Timer(int intervalMs, bool enabled, std::function<void()> onTick)
    : interval_(intervalMs), enabled_(false), onTick_(std::move(onTick))
{
    qtimer_.setInterval(intervalMs);
    // A 1 ms timer needs the precise kind; coarse timers round to 5 %.
    qtimer_.setTimerType(intervalMs < 20 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(&qtimer_, &QTimer::timeout, [this] { tick(); });
    // enabled_ began as false, so passing true here counts as a change and starts the QTimer.
    setEnabled(enabled);
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (manualMode) return;
    if (enabled)
        qtimer_.start();
    else
        qtimer_.stop();
}

void Timer::tick()
{
    if (enabled_ && onTick_) onTick_();
}

void Timer::setManual(bool manual) { manualMode = manual; }
bool Timer::manual() { return manualMode; }

}  // namespace platform
