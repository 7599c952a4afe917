/*
 * Stands in for the windows, sound and clock so that the game rules can be tested without them.
 * The rules call the host; each acting call changes a plain field and adds a line to one shared
 * log, so a test can check the end state as well as the order of calls. Reads are counted but not
 * logged. Tests load the clock readings before a new game, and the fixture gives each test a fresh
 * host and a reset game state, which is global.
 */
#pragma once
// A recording game::Host: keeps the hero control, the panels and a picture of
// the drawn tiles (one character per cell), and logs every call that acts.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/host.h"
#include "game/state.h"

namespace game_test {

inline std::string tileName(game::Tile tile) {
    return std::string(game::name(tile));
}
// The character the fake's picture shows for a tile.
inline char tileChar(game::Tile tile) {
    // There is no default case, so compilers that warn about unhandled enumerators point here when
    // a tile is added; until it has a character it shows as '?'.
    switch (tile) {
        case game::Tile::wall:
            return '#';
        case game::Tile::blsq:
            return '.';
        case game::Tile::key:
            return 'K';
        case game::Tile::pistol:
            return 'P';
        case game::Tile::bullet:
            return '|';
        case game::Tile::gate:
            return 'G';
        case game::Tile::i0:
            return 'X';
    }
    return '?';
}
inline std::string effectName(game::Effect effect) {
    return std::string(game::name(effect));
}

// Comes from the game's own field, while pictureText comes from the draw calls; tests compare the
// two to find a cell changed without being drawn, or the reverse.
inline std::string gridText() {
    return game::fieldText();
}

struct Drawn {
    game::Tile tile;
    int row;
    int col;
    bool operator==(const Drawn&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints the tile's
// name and cell instead of raw bytes.
inline void PrintTo(const Drawn& d, std::ostream* os) {
    *os << tileName(d.tile) << " (" << d.row << ", " << d.col << ")";
}

class FakeHost final : public game::Host {
public:
    // The picture needs its full size before the first drawTile, which indexes it without checking
    // that the rows exist.
    FakeHost() { clearPicture(); }

    // The hero control.
    int left = game::heroLeftFor(game::kStartCol);
    int top = game::heroTopFor(game::kStartRow);
    bool heroVisible = true;

    std::array<std::string, game::kPanels> panels;
    std::vector<std::string> picture;  // kRows lines of kCols tile characters
    std::vector<std::string> log;      // every call that acts, in order
    std::vector<Drawn> draws;          // the drawTile calls alone
    std::vector<game::Effect> effects;
    std::vector<int> sleeps;
    std::vector<std::string> windowsShown;
    std::deque<int> clock;  // readings handed out by clockReading, front first
    bool timer2 = false;
    bool mainWindowEnabled = true;
    int music = 0;            // the number last chosen
    // Mutable because the reading methods are const. Reads stay out of the log so that expected
    // call lists do not depend on how often the rules look something up.
    mutable int queries = 0;  // reads: hero position, panels, Timer2

    void clearPicture() { picture.assign(game::kRows, std::string(game::kCols, '.')); }
    std::string pictureText() const {
        std::string text;
        for (const auto& line : picture) text += line + '\n';
        return text;
    }
    // The log entries that start with the prefix, e.g. "drawTile".
    std::vector<std::string> logOf(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : log)
            if (entry.starts_with(prefix)) found.push_back(entry);
        return found;
    }

    int heroLeft() const override { return ++queries, left; }
    int heroTop() const override { return ++queries, top; }
    void setHeroLeft(int value) override {
        left = value;
        log.push_back("setHeroLeft " + std::to_string(value));
    }
    void setHeroTop(int value) override {
        top = value;
        log.push_back("setHeroTop " + std::to_string(value));
    }
    void showHero() override {
        heroVisible = true;
        log.push_back("showHero");
    }
    void hideHero() override {
        heroVisible = false;
        log.push_back("hideHero");
    }

    void setPanel(game::Panel panel, std::string_view text) override {
        // The enumerator's value is the index; at() throws for a panel outside the array instead
        // of writing past it.
        const int number = static_cast<int>(panel);
        panels.at(static_cast<std::size_t>(number)) = std::string(text);
        log.push_back("setPanel " + std::to_string(number) + " " + std::string(text));
    }
    bool panelReads(game::Panel panel, std::string_view text) const override {
        ++queries;
        return panels.at(static_cast<std::size_t>(panel)) == text;
    }

    // The call is recorded as given, even off the field, and only the picture is clipped. A blsq
    // at (7, -1) appears in log and draws but paints nothing; a gate at (0, 3) is one entry in
    // draws and fills columns 3 to 6 of the picture.
    void drawTile(game::Tile tile, int row, int col) override {
        log.push_back(std::string("drawTile ") + tileName(tile) + " " + std::to_string(row) + " " +
                      std::to_string(col));
        draws.push_back({tile, row, col});
        const int width = tile == game::Tile::gate ? 4 : 1;
        if (row < 0 || row >= game::kRows) return;
        for (int c = col; c < col + width; ++c)
            if (c >= 0 && c < game::kCols) picture[row][c] = tileChar(tile);
    }

    void bindCommandKeys() override { log.push_back("bindCommandKeys"); }
    int clockReading() override {
        int reading = 0;
        // An unexpected read marks the test as failed but does not stop it: 0 is handed out and
        // the game carries on.
        if (clock.empty()) {
            ADD_FAILURE() << "the clock was read more often than the test expected";
        } else {
            reading = clock.front();
            clock.pop_front();
        }
        log.push_back("clockReading " + std::to_string(reading));
        return reading;
    }

    void chooseMusic(int number) override {
        music = number;
        log.push_back("chooseMusic " + std::to_string(number));
    }
    void openMusic() override { log.push_back("openMusic"); }
    void playMusic() override { log.push_back("playMusic"); }
    void stopMusic() override { log.push_back("stopMusic"); }

    void startEffect(game::Effect effect) override {
        effects.push_back(effect);
        log.push_back(std::string("startEffect ") + effectName(effect));
    }
    void waitWhileEffectPlays(game::Effect effect) override {
        log.push_back(std::string("waitWhileEffectPlays ") + effectName(effect));
    }
    // Returns at once, so tests of timed scenes take no real time; the requested lengths are kept
    // in order.
    void sleep(int ms) override {
        sleeps.push_back(ms);
        log.push_back("sleep " + std::to_string(ms));
    }

    // No method here sets the flag back to true; a test that goes on with the same host has to do
    // so itself.
    void disableMainWindow() override {
        mainWindowEnabled = false;
        log.push_back("disableMainWindow");
    }
    void repaintMainWindow() override { log.push_back("repaintMainWindow"); }
    void showVictoryWindow() override {
        windowsShown.push_back("form2");
        log.push_back("showVictoryWindow");
    }
    void showGameOverWindow() override {
        windowsShown.push_back("gover");
        log.push_back("showGameOverWindow");
    }

    bool bulletTimerEnabled() const override { return ++queries, timer2; }
    void setBulletTimerEnabled(bool enabled) override {
        timer2 = enabled;
        log.push_back(std::string("setBulletTimerEnabled ") + (enabled ? "1" : "0"));
    }
};

// Puts every game variable to a quiet start: an empty field, the hero at the
// start cell with three trials and nothing in hand, sounds and music on.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state outlives each test, so it is wiped first; trials and the hero's cell are set
        // afterwards, or the wipe would undo them.
        game::state = {};
        game::state.trials = 3;
        placeHero(game::kStartRow, game::kStartCol);
    }

    // Hero cell and control together, as a move would leave them.
    void placeHero(int row, int col) {
        // Fields are written directly, not through the host's setters, so placing the hero leaves
        // the log untouched.
        game::state.heroRow = row;
        game::state.heroCol = col;
        host.top = game::heroTopFor(row);
        host.left = game::heroLeftFor(col);
    }

    FakeHost host;
};

}  // namespace game_test
