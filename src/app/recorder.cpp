/*
 * Turns a running game into script lines: observer callbacks become commands, each preceded by the
 * waiting time and clock readings that a replay needs to reach the same state. beginStartUp puts a
 * noting clock in place of the platform's, and started then writes the first command and begins
 * observing; without the former, no waits or readings are written. Everything passes through
 * command() to write(), and finish closes the script and undoes both hooks.
 */
#include "app/recorder.h"

#include <algorithm>
#include <memory>

#include "app/layout.h"
#include "app/replay_protocol.h"

namespace app {

// Passes everything to the clock it stands in for, and notes the readings
// (for the next line's `clock`) and the sleeps (time the replay moves itself).
class Recorder::Clock final : public platform::os::Clock {
public:
    Clock(Recorder& recorder, platform::os::Clock& wrapped)
        : recorder_(recorder), wrapped_(wrapped) {}
    int msSinceMidnightUtc() override {
        const int reading = wrapped_.msSinceMidnightUtc();
        recorder_.readings_.push_back(reading);
        return reading;
    }
    std::int64_t nowMs() override { return wrapped_.nowMs(); }
    void sleep(int ms) override {
        wrapped_.sleep(ms);
        recorder_.replayed_ += ms;
    }

private:
    Recorder& recorder_;
    platform::os::Clock& wrapped_;
};

Recorder::Recorder(Writer writer) : write_(std::move(writer)) {
    write(std::string(replay::kRecordingHeader));
}

// Closes a recording its owner left open, so the writer must still be usable at this point.
Recorder::~Recorder() {
    finish();
}

void Recorder::beginStartUp() {
    // The current clock has to be fetched before the replacement, which forwards to it.
    wrapped_ = &platform::os::clock();
    clock_ = std::make_unique<Clock>(*this, *wrapped_);
    platform::os::setClock(clock_.get());
}

void Recorder::started(Game* game) {
    if (!game) {
        // Set before finish so that write() suppresses the closing dump, while the clock is still
        // put back.
        dropped_ = true;
        finish();
        return;
    }
    command("start");
    // The origin is taken after the start line, so waits count from there.
    origin_ = wrapped_ ? wrapped_->nowMs() : 0;
    started_ = true;
    game_ = game;
    game_->setObserver(this);
}

void Recorder::finish() {
    if (finished_) return;
    finished_ = true;
    command("dump");
    if (game_) game_->setObserver(nullptr);
    game_ = nullptr;
    // Restores the old clock only if ours is still installed, leaving a later replacement alone.
    if (clock_ && &platform::os::clock() == clock_.get()) platform::os::setClock(wrapped_);
}

std::string Recorder::closingLines() const {
    if (dropped_ || finished_) return {};
    // Works on a copy, so asking for the ending does not disturb a recording that goes on.
    std::int64_t replayed = replayed_;
    std::string lines;
    for (const std::string& line : linesBefore(replayed)) lines += line + '\n';
    return lines + "dump\n";
}

// Every hidden command's key has a script word.
static_assert(std::all_of(layout::kHiddenCommands.begin(), layout::kHiddenCommands.end(),
                          [](const layout::HiddenCommand& h) {
                              return std::size_t(h.key) < replay::kKeys.size();
                          }));

void Recorder::commandRan(Command command) {
    // The hidden commands answer to keys only: they are written as the key.
    for (const layout::HiddenCommand& hidden : layout::kHiddenCommands)
        if (hidden.command == command)
            return this->command("key " + std::string(replay::kKeys[std::size_t(hidden.key)]));
    // A command found in neither table writes nothing.
    for (const replay::MenuItem& item : replay::kMenuItems)
        if (item.command == name(command)) return this->command("menu " + std::string(item.item));
}

void Recorder::buttonPressed(Window window, int button, bool byEscape) {
    if (byEscape) return command("key escape");
    // The index is in tab order: exitAfterGame with 1 becomes "press exiter.yes".
    command("press " + std::string(name(window)) + '.' +
            std::string(buttons(window).names[std::size_t(button)]));
}

void Recorder::closed(Window window) {
    command("close " + std::string(window == Window::main ? replay::kMainWindow : name(window)));
}

void Recorder::ticking(Timer timer) {
    command("tick " + std::string(replay::kTimers[std::size_t(timer)]));
}

void Recorder::clickingPlayfield(int x, int y) {
    command("click playfield " + std::to_string(x) + ' ' + std::to_string(y));
}

void Recorder::clickingHero() {
    command("click hero");
}

std::vector<std::string> Recorder::linesBefore(std::int64_t& replayed) const {
    std::vector<std::string> lines;
    if (started_ && wrapped_) {
        // A script's wait is at most 1e9 ms; an idle of weeks takes more lines.
        constexpr std::int64_t kLongest = 1'000'000'000;
        // Sleeps are already in replayed, so 500 ms elapsed with 200 slept gives "wait 300". A
        // wait of 2,500,000,000 is split into two of 1,000,000,000 and one of 500,000,000.
        for (std::int64_t wait = wrapped_->nowMs() - origin_ - replayed; wait > 0;
             wait -= kLongest) {
            lines.push_back("wait " + std::to_string(std::min(wait, kLongest)));
            replayed += std::min(wait, kLongest);
        }
    }
    if (!readings_.empty()) {
        std::string clock = "clock";
        for (int reading : readings_) clock += ' ' + std::to_string(reading);
        lines.push_back(clock);
    }
    return lines;
}

void Recorder::command(const std::string& line) {
    for (const std::string& before : linesBefore(replayed_)) write(before);
    // Cleared once written, or the next command would repeat the same readings.
    readings_.clear();
    write(line);
}

void Recorder::write(const std::string& line) {
    if (dropped_) return;
    write_(line + '\n');
}

}  // namespace app
