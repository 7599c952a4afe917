// km_soak_play GAMES [SCRIPT [SEED]]: plays GAMES games in one process
// through the replay driver's code, as a player would: walks safe paths to
// the pistol, the key and the gate to win, walks into walls to die and to
// lose, opens and answers the windows, switches sound and music, starts new
// games every way there is. The game's invariants are checked after every
// command (see tests/fuzz/play_harness.h). Writes every command to SCRIPT,
// so the same session can be run again by kestrel-mazes-replay. Every 1000
// games prints the counts and the resident memory. The script ends with a
// dump, whose expected output goes to SCRIPT.expected-dump.

#include <QApplication>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/state.h"
#include "play_harness.h"
#include "tools/replay/driver.h"
#include "ui/session.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/victory_window.h"

namespace {

using game::cellAt;

bool mainWindowEnabled() {
    return play::session().windows().mainWindow()->isEnabled();
}
bool bulletFlying() {
    return play::session().windows().timer(app::Timer::bullet).enabled();
}
bool victoryWindowUp() {
    return play::session().windows().victoryWindow()->isVisible();
}
bool gameOverWindowUp() {
    return play::session().windows().gameOverWindow()->isVisible();
}

struct Direction {
    const char* key;
    int dr, dc;
};
constexpr std::array<Direction, 4> kDirections = {
    {{"up", -1, 0}, {"down", 1, 0}, {"left", 0, -1}, {"right", 0, 1}}};

bool inField(int r, int c) {
    return r >= 0 && r < game::kRows && c >= 0 && c < game::kCols;
}
bool wallAt(int r, int c) {
    return inField(r, c) && cellAt(r, c) == game::cellWall;
}
bool holds(int r, int c, std::uint8_t code) {
    return inField(r, c) && cellAt(r, c) == code;
}

// A cell the hero may stand on without dying.
bool safe(int r, int c) {
    if (!inField(r, c) || cellAt(r, c) != game::cellFree) return false;
    for (const Direction& d : kDirections)
        if (wallAt(r + d.dr, c + d.dc)) return false;
    return true;
}

// A cell that kills the hero who steps onto it: a wall, or a free cell beside one.
bool deadly(int r, int c) {
    return wallAt(r, c) || (holds(r, c, game::cellFree) && !safe(r, c));
}

bool besideCode(int r, int c, std::uint8_t code) {
    for (const Direction& d : kDirections)
        if (holds(r + d.dr, c + d.dc, code)) return true;
    return false;
}

// The keys of the shortest walk over safe cells from the hero to a cell for
// which goal holds; empty when there is none (or he stands on one).
template <class Goal>
std::vector<const char*> pathTo(Goal goal, bool& found) {
    constexpr int kCells = game::kRows * game::kCols;
    std::array<int, kCells> from;
    std::array<int, kCells> how;
    from.fill(-1);
    const int start = game::state.heroRow * game::kCols + game::state.heroCol;
    std::deque<int> queue{start};
    from[std::size_t(start)] = start;
    found = false;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int r = at / game::kCols, c = at % game::kCols;
        if (goal(r, c)) {
            std::vector<const char*> keys;
            for (int cell = at; cell != start; cell = from[std::size_t(cell)])
                keys.insert(keys.begin(), kDirections[std::size_t(how[std::size_t(cell)])].key);
            found = true;
            return keys;
        }
        for (int i = 0; i < 4; ++i) {
            const int nr = r + kDirections[std::size_t(i)].dr;
            const int nc = c + kDirections[std::size_t(i)].dc;
            const int next = nr * game::kCols + nc;
            if (!safe(nr, nc) || from[std::size_t(next)] >= 0) continue;
            from[std::size_t(next)] = at;
            how[std::size_t(next)] = i;
            queue.push_back(next);
        }
    }
    return {};
}

struct Counts {
    long games = 0, wins = 0, deaths = 0, gameOvers = 0, newGamesByKey = 0, shots = 0;
};

class Player {
public:
    explicit Player(unsigned seed) : random_(seed) {}

    void playOneGame() {
        play::newRound(int(below(86'400'000)));
        ++counts_.games;
        sprinkle();
        switch (below(8)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                tryToWin();
                break;
            case 5:
            case 6:
                dieUntilGameOver(1 + int(below(4)));
                break;
            default:
                wanderThenNewGame();
                break;
        }
    }
    const Counts& counts() const { return counts_; }

private:
    unsigned below(unsigned n) { return unsigned(random_() % n); }
    void step(const std::string& line) { play::step(line); }

    // A move is a key and the rule check's next tick.
    void walk(const std::vector<const char*>& keys) {
        for (const char* key : keys) {
            step(std::string("key ") + key);
            step("tick rules");
        }
    }
    template <class Goal>
    bool walkTo(Goal goal) {
        bool found = false;
        const auto keys = pathTo(goal, found);
        if (found) walk(keys);
        return found;
    }

    // Things a player does along the way that change nothing in the maze.
    void sprinkle() {
        static const char* const kAside[] = {
            "tick music 2",
            "wait 700",
            "menu options.music",
            "menu options.sounds",
            "menu help.about",
            "menu help.rules",
            "key f1",
            "close main",
            "menu game.exit",
            "click hero",
            "click playfield 100 200",
        };
        // Answers to what the aside may have opened.
        static const char* const kBack[] = {
            "press aboutbox1.Button1", "close aboutbox1", "press rules.Button1", "close rules",
            "press exiter1.BitBtn1",   "key escape",      "close exiter1"};
        for (unsigned n = below(4); n > 0; --n) {
            step(kAside[below(std::size(kAside))]);
            for (const char* back : kBack) {
                if (!mainWindowEnabled() || below(3) == 0) step(back);
            }
        }
    }

    void fire() {
        const bool flying = bulletFlying();
        step("key space");
        if (!flying && bulletFlying()) ++counts_.shots;
        step("tick bullet " + std::to_string(1 + below(20)));
    }

    void tryToWin() {
        if (below(2) == 0 &&
            walkTo([](int r, int c) { return besideCode(r, c, game::cellPistol); })) {
            step("tick rules");
            for (unsigned n = below(4); n > 0; --n) fire();
        }
        if (!walkTo([](int r, int c) { return besideCode(r, c, game::cellKey); })) {
            dieUntilGameOver(4);
            return;
        }
        step("tick rules");
        sprinkle();
        // Below or beside a gate cell (not above: row 0 has nothing above).
        const bool atGate = walkTo([](int r, int c) {
            return holds(r - 1, c, game::cellGate) || holds(r, c - 1, game::cellGate) ||
                   holds(r, c + 1, game::cellGate);
        });
        step("tick rules");
        if (!atGate || !victoryWindowUp()) {
            newGameByKey();
            return;
        }
        ++counts_.wins;
        step("tick music");
        step("wait " + std::to_string(below(3000)));
        if (below(2) == 0) {
            step("press form2.Button1");
        } else {
            step("press form2.Button2");
            step("press exiter.BitBtn1");
        }
    }

    // Walks next to a wall and steps onto a deadly cell, deaths times or
    // until the game is over.
    void dieUntilGameOver(int deaths) {
        for (int i = 0; i < deaths && !gameOverWindowUp(); ++i) {
            const int trialsBefore = game::state.trials;
            const bool found = walkTo([](int r, int c) {
                for (const Direction& d : kDirections)
                    if (deadly(r + d.dr, c + d.dc)) return true;
                return false;
            });
            if (!found) break;
            for (const Direction& d : kDirections) {
                if (deadly(game::state.heroRow + d.dr, game::state.heroCol + d.dc)) {
                    step(std::string("key ") + d.key);
                    break;
                }
            }
            step("tick rules");
            if (game::state.trials < trialsBefore) ++counts_.deaths;
        }
        if (!gameOverWindowUp()) {
            newGameByKey();
            return;
        }
        ++counts_.gameOvers;
        step("tick music 2");
        if (below(2) == 0) {
            step("press gover.Button2");
        } else {
            step("press gover.Button1");
            step("key escape");  // "No" in the exit confirmation
        }
    }

    void wanderThenNewGame() {
        for (unsigned n = 5 + below(30); n > 0; --n) {
            std::vector<const char*> keys;
            for (const Direction& d : kDirections)
                if (safe(game::state.heroRow + d.dr, game::state.heroCol + d.dc))
                    keys.push_back(d.key);
            if (keys.empty()) break;
            walk({keys[below(unsigned(keys.size()))]});
            if (below(8) == 0) sprinkle();
        }
        newGameByKey();
    }

    void newGameByKey() {
        // A reading no new game uses would stay queued for a later one.
        if (!mainWindowEnabled()) return;
        step("clock " + std::to_string(below(86'400'000)));
        step(below(2) == 0 ? "key f2" : "menu game.another");
        ++counts_.newGamesByKey;
    }

    std::mt19937 random_;
    Counts counts_;
};

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: km_soak_play GAMES [SCRIPT [SEED]]\n");
        return 2;
    }
    const long games = std::atol(argv[1]);
    std::ofstream script;
    if (argc >= 3) {
        script.open(argv[2]);
        play::recordTo(&script);
    }
    Player player(argc == 4 ? unsigned(std::atol(argv[3])) : 1u);
    play::startOnce();
    std::printf("%8s %6s %6s %9s %9s %6s %9s\n", "games", "wins", "deaths", "gameovers", "newgames",
                "shots", "rss_kib");
    for (long g = 1; g <= games; ++g) {
        player.playOneGame();
        if (g % 1000 == 0 || g == games) {
            const Counts& c = player.counts();
            std::printf("%8ld %6ld %6ld %9ld %9ld %6ld %9ld\n", c.games, c.wins, c.deaths,
                        c.gameOvers, c.newGamesByKey, c.shots, residentKiB());
            std::fflush(stdout);
        }
    }
    if (script.is_open()) {
        script << "dump\n";
        std::ofstream expected(std::string(argv[2]) + ".expected-dump");
        replay::dump(expected);
    }
    play::finish();
    return 0;
}
