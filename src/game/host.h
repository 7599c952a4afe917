#pragma once
// The seam between the rules and everything they act on: the main window,
// its pictures and players, and the platform's clock. The main window
// implements it; tests implement it with a fake.

#include <string_view>

namespace game {

enum class Tile { wall, blsq, key, pistol, bullet, gate, i0 };
enum class Effect { exploder, collect, collect1, shot, oops };
// The status bar's panels, numbered as the status bar counts them.
enum class Panel { key = 0, pistol = 1, bullets = 2, trials = 3, messages = 4 };
inline constexpr int kPanels = 5;
static_assert(static_cast<int>(Panel::messages) + 1 == kPanels);

// The names of the pictures and of the players. A switch without a default:
// a new enumerator without a name does not build (-Werror=switch).
constexpr std::string_view name(Tile tile) {
    switch (tile) {
        case Tile::wall:
            return "wall";
        case Tile::blsq:
            return "blsq";
        case Tile::key:
            return "key";
        case Tile::pistol:
            return "pistol";
        case Tile::bullet:
            return "bullet";
        case Tile::gate:
            return "gate";
        case Tile::i0:
            return "i0";
    }
    return {};
}

constexpr std::string_view name(Effect effect) {
    switch (effect) {
        case Effect::exploder:
            return "exploder";
        case Effect::collect:
            return "collect";
        case Effect::collect1:
            return "collect1";
        case Effect::shot:
            return "shot";
        case Effect::oops:
            return "oops";
    }
    return {};
}

class Host {
public:
    // The hero control, in pixels of the main window's client area.
    virtual int heroLeft() const = 0;
    virtual int heroTop() const = 0;
    virtual void setHeroLeft(int left) = 0;
    virtual void setHeroTop(int top) = 0;
    virtual void showHero() = 0;
    virtual void hideHero() = 0;

    // Status bar.
    virtual void setPanel(Panel panel, std::string_view text) = 0;
    virtual bool panelReads(Panel panel, std::string_view text) const = 0;

    // Copies a tile onto the playfield picture at (16 * col, 16 * row), clipped.
    virtual void drawTile(Tile tile, int row, int col) = 0;

    // New game: bind the five hidden commands to their plain keys.
    virtual void bindCommandKeys() = 0;
    // Milliseconds since midnight UTC, for reseeding.
    virtual int clockReading() = 0;

    // Background music of the main window.
    virtual void chooseMusic(int number) = 0;  // file "snd\<number>.mid"; nothing opened
    virtual void openMusic() = 0;              // reports a failure itself and goes on
    virtual void playMusic() = 0;
    virtual void stopMusic() = 0;

    // Effects start and return at once; the rules check soundOn first.
    virtual void startEffect(Effect effect) = 0;
    // Blocks, handling nothing else, until the effect no longer plays.
    virtual void waitWhileEffectPlays(Effect effect) = 0;
    // The death pause with sounds off: blocks, handling nothing else.
    virtual void sleep(int ms) = 0;

    virtual void disableMainWindow() = 0;
    virtual void repaintMainWindow() = 0;
    virtual void showVictoryWindow() = 0;
    virtual void showGameOverWindow() = 0;

    // Timer2: a bullet is in flight exactly while it is enabled.
    virtual bool bulletTimerEnabled() const = 0;
    virtual void setBulletTimerEnabled(bool enabled) = 0;

protected:
    ~Host() = default;
};

}  // namespace game
