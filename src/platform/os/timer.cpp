#include "platform/os/timer.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform::os {
namespace {
bool manualMode = false;
Timer::TickObserver tickObserver = nullptr;
}  // namespace

// Sees every event of the UI thread before its receiver does.
class Timer::Waker : public QObject {
public:
    explicit Waker(Timer& timer) : timer_(timer) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Its own ticks wake nothing, or it would never sleep.
        if (watched != &timer_.qtimer_ || event->type() != QEvent::Timer) timer_.wake();
        return false;
    }

private:
    Timer& timer_;
};

Timer::Timer(int intervalMs, bool enabled, std::function<void()> onTick)
    : interval_(intervalMs), enabled_(false), onTick_(std::move(onTick)) {
    qtimer_.setInterval(intervalMs);
    // A 1 ms timer needs the precise kind; coarse timers round to 5 %.
    qtimer_.setTimerType(intervalMs < 20 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(&qtimer_, &QTimer::timeout, [this] { timedOut(); });
    setEnabled(enabled);
}

Timer::~Timer() = default;

bool Timer::running() const {
    return enabled_ && !manualMode;
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!running())
        qtimer_.stop();
    else if (waker_)
        wake();
    else
        qtimer_.start();
}

void Timer::tick() {
    if (!enabled_ || !onTick_) return;
    ++ticks_;
    if (tickObserver) tickObserver(*this);
    onTick_();
}

void Timer::setWakeOnEvents(bool wake) {
    if (wake == wakesOnEvents() || !QCoreApplication::instance()) return;
    waker_ = wake ? std::make_unique<Waker>(*this) : nullptr;
    if (running()) qtimer_.start();  // both ways, one tick comes at once
}

void Timer::wake() {
    woken_ = true;
    if (running() && !qtimer_.isActive()) qtimer_.start();
}

void Timer::timedOut() {
    woken_ = false;
    tick();
    // Nothing came during the tick: sleep until the next event.
    if (waker_ && !woken_) qtimer_.stop();
}

void Timer::setManual(bool manual) {
    manualMode = manual;
}
bool Timer::manual() {
    return manualMode;
}

void Timer::setTickObserver(TickObserver observer) {
    tickObserver = observer;
}

}  // namespace platform::os
