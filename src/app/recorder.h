#pragma once
// Writes a game as it is played as a replay script (docs/replay-protocol.md),
// one line at a time, each handed on as it happens: the clock readings the
// new games take, the keys, menu commands, button presses, closes and clicks
// in the order the game handled them, every timer tick, and the time between
// them as `wait`. Any front end records through it (the desktop's --record,
// the page's saved games); the replay drivers play it back to the same game.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "platform/os/clock.h"

namespace app {

class Recorder final : private Game::Observer {
public:
    // Takes each line, its newline included.
    using Writer = std::function<void(std::string_view line)>;

    // Writes the recording's first line (replay::kRecordingHeader).
    explicit Recorder(Writer write);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Before the game starts: takes over the installed clock (its readings,
    // its sleeps) until finish().
    void beginStartUp();
    // Once the game has started: writes `start` and follows the game's input
    // from then on. Null (a start that failed) writes nothing more at all
    // and lets go as finish() does.
    void started(Game* game);
    // Writes `dump` and lets go of the clock and the game; once only.
    void finish();
    // The lines finish() would write now, without writing them: the end of
    // a recording saved while the game goes on.
    std::string closingLines() const;

private:
    class Clock;

    void commandRan(Command command) override;
    void buttonPressed(Window window, int button, bool byEscape) override;
    void closed(Window window) override;
    void ticking(Timer timer) override;
    void clickingPlayfield(int x, int y) override;
    void clickingHero() override;

    // The lines that go before a command: the time since the last line, as
    // far as the replay's clock has not moved by itself (the death pause,
    // the wait for the death sound), then the clock readings it took.
    std::vector<std::string> linesBefore(std::int64_t& replayed) const;
    void command(const std::string& line);
    void write(const std::string& line);

    Writer write_;
    std::unique_ptr<Clock> clock_;
    Game* game_ = nullptr;
    std::vector<int> readings_;
    platform::os::Clock* wrapped_ = nullptr;
    std::int64_t origin_ = 0;    // the clock's time at `start`
    std::int64_t replayed_ = 0;  // where the replay's clock stands after what was written
    bool started_ = false;
    bool finished_ = false;
    bool dropped_ = false;  // a failed start: nothing is written
};

}  // namespace app
