// The page's recordings: the game being played, written down from its start
// by the core's recorder so that the page can save it as a replay script;
// and a recording watched, its commands played through the same core as the
// replay drivers play them, one at a time, its waits in real time.

#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "app/recorder.h"
#include "tools/replay/play.h"
#include "tools/replay/script.h"
#include "web/page.h"

extern "C" int km_start(int clockMs);

namespace {

std::string recorded;
std::unique_ptr<app::Recorder> recorder;
bool begun = false;  // a game was started, by the page or a watched script

std::string script;  // the recording to watch, as the page hands it over
std::vector<replay::Command> watched;
std::size_t next = 0;
bool isWatching = false;
int pause = 0;  // the last command's wait

std::string text;  // what km_recording and km_watch hand the page

}  // namespace

void web::recordingBegins() {
    begun = true;
    if (isWatching) return;
    recorder = std::make_unique<app::Recorder>([](std::string_view line) { recorded += line; });
    recorder->beginStartUp();
}

void web::recordingStarted(app::Game* game) {
    if (!recorder) return;
    recorder->started(game);
    if (!game) recorder.reset();
}

bool web::watching() {
    return isWatching;
}

extern "C" {

// The game played so far as a replay script, ending in `dump`: what the
// desktop's --record would have written had the game been left now. Empty
// before the game has started, after a start that failed, and while a
// recording is watched.
EMSCRIPTEN_KEEPALIVE const char* km_recording() {
    text = recorder ? recorded + recorder->closingLines() : std::string();
    return text.c_str();
}

// Room for a recording of `bytes` bytes, which the page writes there before
// km_watch; null when it is larger than any script may be.
EMSCRIPTEN_KEEPALIVE char* km_watch_buffer(int bytes) {
    if (bytes < 0 || std::size_t(bytes) > replay::kMaxScriptBytes) return nullptr;
    script.assign(std::size_t(bytes), '\0');
    return script.data();
}

// Reads the recording in the buffer to be watched, before any game has
// started: "" when it can be played, else why not ("line N: REASON", as the
// replay drivers say it).
EMSCRIPTEN_KEEPALIVE const char* km_watch() {
    if (begun) {
        text = "a game is already under way";
        return text.c_str();
    }
    replay::Script read = replay::readScript(script);
    script.clear();
    if (read.error) {
        text = "line " + std::to_string(read.error->line) + ": " + read.error->reason;
        return text.c_str();
    }
    watched = std::move(read.commands);
    next = 0;
    isWatching = true;
    text.clear();
    return text.c_str();
}

// Plays the watched recording's next command. The page waits for the game
// to settle (a death pause blocks it), then km_watch_pause() ms, before the
// next.
EMSCRIPTEN_KEEPALIVE void km_watch_step() {
    if (!isWatching || next >= watched.size()) return;
    const replay::Command& command = watched[next++];
    pause = 0;
    switch (command.verb) {
        case replay::Verb::clock:
            web::queueClockReadings(command.numbers);
            break;
        case replay::Verb::start:
            km_start(0);  // before any `clock` the replay's clock reads 0
            break;
        case replay::Verb::wait:
            if (web::game()) pause = command.numbers[0];
            break;
        default:
            // After the game has ended only `dump` would act, and the page
            // shows the state at every step.
            if (app::Game* game = web::game()) replay::act(*game, command);
            break;
    }
}
EMSCRIPTEN_KEEPALIVE int km_watch_pause() {
    return pause;
}
// How many of the watched recording's commands are left to play.
EMSCRIPTEN_KEEPALIVE int km_watch_left() {
    return isWatching ? int(watched.size() - next) : 0;
}
}
