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

namespace ui {

class Session;

class Recorder {
public:
    using Writer = std::function<void(std::string_view line)>;

    // Writes to the file at path, a regular file or a new one; null when it
    // cannot be opened or is something else (a folder, a FIFO, a device), with
    // the reason in error. Opened without emptying it: an existing file keeps
    // what it holds until the game has started (started(true)), and a start
    // that fails leaves it as it was (a file made new is removed again). The
    // first line that cannot be written is said in one line on standard
    // error, and nothing more is written.
    static std::unique_ptr<Recorder> toFile(const std::string& path, std::string& error);
    // Writes each line, newline included, to write.
    explicit Recorder(Writer write);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Before the windows are made: takes over the clock (its readings, its
    // sleeps).
    void beginStartUp();
    // Once the game and its windows are made: writes `start` and follows the
    // game's input from then on (its commands, button presses and timer ticks
    // as the game tells them; closes and clicks from the windows). When the
    // start failed (null: no display, a sound file stopped it), writes
    // nothing at all and lets go as finish() does.
    void started(Session* session);
    // Writes `dump` and lets go of the clock, the timers and the windows; also
    // done on destruction. Once only.
    void finish();
    // False once a line could not be written: the recording lacks the rest.
    bool complete() const;

private:
    class Clock;
    class Input;
    class GameInput;
    class File;

    void command(const std::string& line);
    void write(const std::string& line);

    Writer write_;
    std::shared_ptr<File> file_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<GameInput> gameInput_;
    Session* session_ = nullptr;
    std::vector<int> readings_;
    platform::os::Clock* wrapped_ = nullptr;
    std::int64_t origin_ = 0;    // the real time of `start`
    std::int64_t replayed_ = 0;  // where the replay's clock stands after what was written
    bool started_ = false;
    bool finished_ = false;
    bool dropped_ = false;  // a failed start: nothing is written
};

}  // namespace ui
