#pragma once
// What the page's parts share: the game that runs in it, its recording and
// the watching of one.

#include <vector>

namespace app {
class Game;
}

namespace web {

// The running game; null before it starts and once it has ended.
app::Game* game();

// The page's clock reads these next (ms since midnight UTC), in order, the
// last one then repeating: a watched recording's `clock`.
void queueClockReadings(const std::vector<int>& readings);

// The game being played is recorded from its start (web/recording.cpp):
// called by km_start before the game starts, and once it has started (null:
// the start failed).
void recordingBegins();
void recordingStarted(app::Game* game);
// A recording is watched: its script gives the input and the clock, and
// the game waits for no message box (the replay's boxes close at once).
bool watching();

}  // namespace web
