#include "sound/players.h"

#include <string_view>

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

// A front end that cannot say why a file did not open still names it.
bool open(Player& player, const std::string& file, std::string& error) {
    error.clear();
    if (player.open(file, error)) return true;
    if (error.empty()) error = "Cannot open the sound file \"" + file + "\".";
    return false;
}

}  // namespace

bool Players::openAtStartUp(std::size_t entry, std::string& error) {
    return open(device_.player(entry), std::string(kEffectFiles[entry].file), error);
}

void Players::startEffect(std::size_t effect) {
    traceEvent("sound", kEffectFiles[effect].player);
    device_.player(effect).play();
}

void Players::waitWhileEffectPlays(std::size_t effect) {
    waitWhilePlaying(device_.player(effect));
}

void waitWhilePlaying(const Player& player) {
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

void Players::chooseMusic(int number) {
    musicFile_ = "snd\\" + std::to_string(number) + ".mid";
}

bool Players::openMusic(std::string& error) {
    traceMusic("open " + musicFile_);
    musicStopped_ = false;
    return open(music(), musicFile_, error);
}

void Players::playMusic() {
    traceMusic("play");
    musicStopped_ = false;
    music().play();
}

void Players::stopMusic() {
    traceMusic("stop");
    music().stop();
    // It must not sound behind the victory window, even when it stands at
    // its end (docs/mends.md).
    musicStopped_ = true;
}

void Players::musicSwitched(bool musicOn) {
    if (musicOn) {
        traceMusic("resume");
        musicStopped_ = false;
        music().resume();
    } else {
        traceMusic("pause");
        music().pause();
    }
}

void Players::musicLoop(bool musicOn) {
    if (!musicOn || musicStopped_) return;
    // A piece that failed to open leaves nothing to restart, nor does one
    // with nothing in it yet (the page's, still on its way): the loop then
    // stays quiet rather than commanding it every second.
    Player& piece = music();
    if (!piece.isOpen() || piece.length() == 0) return;
    if (piece.position() == piece.length()) {
        traceMusic("rewind");
        piece.rewind();
        traceMusic("play");
        piece.play();
    }
}

bool Players::musicPlaying() const {
    return device_.player(kMusicPlayer).isPlaying();
}

void Players::victoryShown(bool musicOn) {
    traceVictory("rewind");
    victoryTune().rewind();
    if (musicOn) {
        traceVictory("play");
        victoryTune().play();
    }
}

void Players::victoryHidden() {
    traceVictory("stop");
    victoryTune().stop();
}

}  // namespace sound
