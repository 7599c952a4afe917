#pragma once
// Writes a game as it is played as a replay script (docs/replay-protocol.md),
// one line at a time, each written out as it happens: the clock readings the
// new games take, the keys, menu commands, button presses, closes and clicks
// in the order they were handled, every timer tick, and the time between them
// as `wait`. kestrel-mazes-replay plays it back to the same game.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/clock.h"

namespace platform::os {
class Timer;
}

namespace app {

class Recorder {
public:
    using Writer = std::function<void(std::string_view line)>;

    // Writes to the file at path, created or emptied; null when it cannot be
    // opened, with the reason in error.
    static std::unique_ptr<Recorder> toFile(const std::string& path, std::string& error);
    // Writes each line, newline included, to write.
    explicit Recorder(Writer write);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Before the windows are made: takes over the clock (its readings, its
    // sleeps) and hears every timer tick.
    void beginStartUp();
    // Once the windows are made (or the start-up stopped): writes `start` and
    // follows the player's input from then on.
    void started();
    // Writes `dump` and lets go of the clock, the timers and the windows; also
    // done on destruction. Once only.
    void finish();

private:
    class Clock;
    class Input;

    void command(const std::string& line);
    void write(const std::string& line);
    static void onTick(const platform::os::Timer& timer);

    Writer write_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Input> input_;
    std::vector<int> readings_;
    platform::os::Clock* wrapped_ = nullptr;
    std::int64_t origin_ = 0;    // the real time of `start`
    std::int64_t replayed_ = 0;  // where the replay's clock stands after what was written
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace app
