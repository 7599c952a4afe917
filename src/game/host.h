#pragma once
// The seam between the rules and everything they act on: the main window,
// its pictures and players, and the platform's clock. The main window
// implements it; tests implement it with a fake.

#include <string_view>

namespace game {

enum class Tile { wall, blsq, key, pistol, bullet, gate, i0 };
enum class Effect { exploder, collect, collect1, shot, oops };

class Host {
public:
    // The hero control, in pixels of the main window's client area.
    virtual int heroLeft() const = 0;
    virtual int heroTop() const = 0;
    virtual void setHeroLeft(int left) = 0;
    virtual void setHeroTop(int top) = 0;
    virtual void showHero() = 0;
    virtual void hideHero() = 0;

    // Status bar: 0 key, 1 pistol, 2 bullets, 3 trials, 4 messages.
    virtual void setPanel(int panel, std::string_view text) = 0;
    virtual bool panelReads(int panel, std::string_view text) const = 0;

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
