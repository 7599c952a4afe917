// The game's side of game::Host: what the rules do to the windows, the
// playfield, the clock and the sounds, kept in the game and shown by its
// front end.

#include "app/game.h"
#include "game/rules.h"
#include "gfx/playfield.h"
#include "gfx/tiles.h"
#include "platform/os/clock.h"
#include "platform/os/trace.h"
#include "sound/effects.h"
#include "sound/players.h"

namespace app {

// The switch covers the known tiles; a value outside them falls through to the blsq picture.
const gfx::Image& tilePicture(game::Tile tile) {
    switch (tile) {
        case game::Tile::wall:
            return gfx::wall();
        case game::Tile::blsq:
            return gfx::blsq();
        case game::Tile::key:
            return gfx::key();
        case game::Tile::pistol:
            return gfx::pistol();
        case game::Tile::bullet:
            return gfx::bullet();
        case game::Tile::gate:
            return gfx::gate();
        case game::Tile::i0:
            return gfx::i0();
    }
    return gfx::blsq();
}

// Each setter sends both coordinates, so changing column and row takes two calls and the front end
// is told of the position in between.
void Game::setHeroLeft(int left) {
    heroLeft_ = left;
    frontend_.moveHero(heroLeft_, heroTop_);
}
void Game::setHeroTop(int top) {
    heroTop_ = top;
    frontend_.moveHero(heroLeft_, heroTop_);
}
void Game::showHero() {
    heroVisible_ = true;
    frontend_.setHeroVisible(true);
}
void Game::hideHero() {
    heroVisible_ = false;
    frontend_.setHeroVisible(false);
}

// The game keeps its own copy of the text, which is what panelReads() compares and dump() prints;
// the front end is never asked for it.
void Game::setPanel(game::Panel panel, std::string_view text) {
    panels_[static_cast<std::size_t>(panel)] = text;
    frontend_.setPanel(static_cast<int>(panel), text);
}

bool Game::panelReads(game::Panel panel, std::string_view text) const {
    return panels_[static_cast<std::size_t>(panel)] == text;
}

// An empty rectangle means the picture did not change, and the front end is then not told.
void Game::drawTile(game::Tile tile, int row, int col) {
    const gfx::Rect changed = gfx::drawTile(playfield_, tilePicture(tile), row, col);
    if (!changed.isEmpty()) frontend_.playfieldChanged(changed);
}

// From here on key() also finds the hidden commands' shortcuts. Nothing in this class clears the
// flag again, so later new games leave it set.
void Game::bindCommandKeys() {
    commandKeysBound_ = true;
}

int Game::clockReading() {
    return platform::os::clock().msSinceMidnightUtc();
}

void Game::chooseMusic(int number) {
    players_.chooseMusic(number);
}

void Game::openMusic() {
    std::string error;
    if (!players_.openMusic(error)) {
        // The count is raised while the error box is up, as in message(), so input handled
        // meanwhile cannot hand the keyboard to the main window. The failure is not passed back to
        // the rules, which simply go on.
        ++modal_;
        frontend_.showError(error);
        --modal_;
    }
}

void Game::playMusic() {
    players_.playMusic();
}
void Game::stopMusic() {
    players_.stopMusic();
}

// The rules' effects are the table's first entries, by number.
static_assert([] {
    // startEffect() and waitWhileEffectPlays() use the enumerator's number as the table index, so
    // reordering either side alone must fail the build.
    for (std::size_t i = 0; i < sound::kMainWindowEffects; ++i)
        if (game::name(static_cast<game::Effect>(i)) != sound::kEffectFiles[i].player) return false;
    return true;
}());

void Game::startEffect(game::Effect effect) {
    players_.startEffect(static_cast<std::size_t>(effect));
}

void Game::waitWhileEffectPlays(game::Effect effect) {
    players_.waitWhileEffectPlays(static_cast<std::size_t>(effect));
}

void Game::sleep(int ms) {
    // The test comes first so that the text is built only while tracing.
    if (platform::os::tracing()) platform::os::trace("sleep " + std::to_string(ms));
    platform::os::clock().sleep(ms);
}

void Game::disableMainWindow() {
    setMainEnabled(false);
}
void Game::repaintMainWindow() {
    frontend_.repaintMainWindow();
}
void Game::showVictoryWindow() {
    showWindow(Window::victory);
}
void Game::showGameOverWindow() {
    showWindow(Window::gameOver);
}
bool Game::bulletTimerEnabled() const {
    return timerEnabled(Timer::bullet);
}
// tick() tests this flag too, so a tick that still arrives after the timer was disabled does
// nothing.
void Game::setBulletTimerEnabled(bool enabled) {
    timers_[index(Timer::bullet)] = enabled;
    frontend_.setTimerEnabled(Timer::bullet, enabled);
}

}  // namespace app
