#pragma once
// One running game: the platform it runs on (timers, clock, audio output,
// message boxes, the trace of its events) and the seven windows, set up in
// the order the program has always used. The game runs one in real time; the
// replay driver, the window tests, the fuzz harness and the measurements of
// the rule check run one in virtual time.

#include <memory>

#include "platform/os/clock.h"
#include "platform/os/trace.h"

namespace app {

class Session {
public:
    enum class Timers { byHand, running };
    // Without snd/ the start-up stops before the first game; the windows can
    // be made anyway, for looking at them.
    enum class MissingSound { endsStartUp, ignored };

    // The real clock, timers from the event loop, the audio device opened
    // once the main window has been painted, message boxes shown.
    static std::unique_ptr<Session> realTime();
    // A clock that reads what it is given and moves only when the game
    // sleeps or waits or advance is called; a silent output that follows it;
    // message boxes and the game's events go to events. The timers tick only
    // by hand unless told otherwise (measuring the real timers).
    static std::unique_ptr<Session> virtualTime(platform::os::TraceSink events,
                                                Timers timers = Timers::byHand);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Creates the seven windows in their order, main window first (its
    // creation runs the first new game). In real time only the main window
    // and form2 (whose sound must open) are made here, the rest once the main
    // window has been painted or when first needed (flows::makeLateWindows).
    // On a sound file that cannot be opened, shows the error and returns
    // false; no window is shown then.
    bool createWindows(MissingSound missing = MissingSound::endsStartUp);
    // Shows the main window and, once it has been painted (in virtual time at
    // once), finishes the start-up.
    void showMainWindow();
    // Deletes the windows, for a fresh set (tests).
    void destroyWindows();

    // Virtual time only: readings to queue and time to move.
    platform::os::VirtualClock& clock() { return *virtualClock_; }

private:
    Session() = default;

    std::unique_ptr<platform::os::VirtualClock> virtualClock_;
};

}  // namespace app
