#pragma once
// One running game: the platform it runs on (timers, clock, audio output,
// message boxes, the trace of its events), the game itself (app::Game, with
// its players) and the Qt windows that show it (QtFrontend), set up in the
// order the program has always used. The session owns all of it. The game runs one in real time; the
// replay driver, the window tests, the fuzz harness and the measurements of
// the rule check run one in virtual time.

#include <memory>

#include "app/game.h"
#include "platform/os/clock.h"
#include "platform/os/trace.h"
#include "sound/media_players.h"
#include "ui/qt_frontend.h"

namespace ui {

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

    // Makes the game and its windows, main window first, and starts it (the
    // first new game runs). In real time only the main window and form2 are
    // made here, the rest once the main window has been painted or when
    // first needed (QtFrontend::makeLateWindows). On a sound file that cannot
    // be opened, shows the error and returns false; no window is shown then.
    bool createWindows(MissingSound missing = MissingSound::endsStartUp);
    // Shows the main window and, once it has been painted (in virtual time at
    // once), finishes the start-up.
    void showMainWindow();
    // Deletes the game and its windows, for a fresh set (tests).
    void destroyWindows();

    // What the session holds, once createWindows has made it.
    app::Game& game() { return *game_; }
    QtFrontend& windows() { return *frontend_; }
    sound::MediaPlayers& players() { return players_; }

    // Virtual time only: readings to queue and time to move.
    platform::os::VirtualClock& clock() { return *virtualClock_; }

private:
    Session() = default;

    std::unique_ptr<platform::os::VirtualClock> virtualClock_;
    sound::MediaPlayers players_;
    std::unique_ptr<QtFrontend> frontend_;
    std::unique_ptr<app::Game> game_;
};

}  // namespace ui
