#include "sound/sound.h"

#include <string>

#include "platform/os/clock.h"
#include "platform/os/trace.h"

namespace sound {
namespace {

void traceEvent(std::string_view prefix, std::string_view what) {
    if (!platform::os::tracing()) return;
    std::string event(prefix);
    event += ' ';
    event += what;
    platform::os::trace(event);
}

void traceMusic(std::string_view what) {
    traceEvent("music", what);
}
void traceVictory(std::string_view what) {
    traceEvent("victory", what);
}

// Stopped at a win, the piece must not sound behind the victory window, even
// when it stands at its end (docs/mends.md); opening or playing releases it.
const platform::audio::MediaPlayer* stoppedPiece = nullptr;

void release(const platform::audio::MediaPlayer& player) {
    if (stoppedPiece == &player) stoppedPiece = nullptr;
}

}  // namespace

bool openAtStartUp(platform::audio::MediaPlayer& player, std::string_view file,
                   std::string& error) {
    player.setFileName(std::string(file));
    return player.open(error);
}

void startEffect(platform::audio::MediaPlayer& player, std::string_view name) {
    traceEvent("sound", name);
    player.play();
}

void waitWhilePlaying(platform::audio::MediaPlayer& player) {
    // Bounded by what is left of the sound plus a margin, so that a stalled
    // output or an end that is never reported cannot hang the game. Counted
    // from when the sound really moves: a resting output opens again first,
    // and a slow opening must not cut the sound short. The opening has a
    // bound of its own.
    constexpr std::int64_t kMarginMs = 500;
    constexpr std::int64_t kOpeningMs = 2000;
    auto& clock = platform::os::clock();
    const std::int64_t from = player.position();
    std::int64_t deadline = clock.nowMs() + kOpeningMs;
    bool moving = false;
    while (player.isPlaying() && clock.nowMs() < deadline) {
        if (!moving && player.position() != from) {
            moving = true;
            deadline = clock.nowMs() + (player.length() - player.position()) + kMarginMs;
        }
        clock.sleep(1);
    }
}

void chooseMusic(platform::audio::MediaPlayer& player, int number) {
    player.setFileName("snd\\" + std::to_string(number) + ".mid");
}

bool openMusic(platform::audio::MediaPlayer& player, std::string& error) {
    traceMusic("open " + player.fileName());
    release(player);
    return player.open(error);
}

void playMusic(platform::audio::MediaPlayer& player) {
    traceMusic("play");
    release(player);
    player.play();
}

void stopMusic(platform::audio::MediaPlayer& player) {
    traceMusic("stop");
    player.stop();
    stoppedPiece = &player;
}

void musicSwitched(platform::audio::MediaPlayer& player, bool musicOn) {
    if (musicOn) {
        traceMusic("resume");
        release(player);
        player.resume();
    } else {
        traceMusic("pause");
        player.pause();
    }
}

void musicLoop(platform::audio::MediaPlayer& player, bool musicOn) {
    if (!musicOn) return;
    // A piece that failed to open leaves nothing to restart; the loop then
    // stays quiet rather than commanding an empty player every second.
    if (!player.isOpen()) return;
    if (stoppedPiece == &player) return;
    if (player.position() == player.length()) {
        traceMusic("rewind");
        player.rewind();
        traceMusic("play");
        player.play();
    }
}

void victoryShown(platform::audio::MediaPlayer& player, bool musicOn) {
    traceVictory("rewind");
    player.rewind();
    if (musicOn) {
        traceVictory("play");
        player.play();
    }
}

void victoryHidden(platform::audio::MediaPlayer& player) {
    traceVictory("stop");
    player.stop();
}

}  // namespace sound
