// The replay's state block (docs/replay-protocol.md): what the game holds,
// in the words the drivers print.

#include "app/game.h"
#include "game/state.h"
#include "gfx/playfield.h"
#include "sound/players.h"

namespace app {

// Returns an empty string until start() has run.
std::string Game::dump() const {
    if (!started_) return {};
    std::string out = "grid\n" + game::fieldText() + "picture\n";
    for (int r = 0; r < game::kRows; ++r) {
        // The glyphs are read back from the picture itself, not from the rules' grid, so a tile
        // drawn wrongly shows up as a difference between the two sections.
        for (int c = 0; c < game::kCols; ++c) out += gfx::cellGlyph(playfield_, r, c);
        out += '\n';
    }
    // Flags widen to a number here, so they print as 0 or 1.
    const auto number = [](long long n) { return std::to_string(n); };
    const auto& s = game::state;
    out += "hero row=" + number(s.heroRow) + " col=" + number(s.heroCol) +
           " left=" + number(heroLeft_) + " top=" + number(heroTop_) +
           " visible=" + number(heroVisible_) + '\n';
    // bulletFlying is not a field of the state: it is whether the bullet timer is enabled.
    out += "state trials=" + number(s.trials) + " bullets=" + number(s.bullets) +
           " haveKey=" + number(s.haveKey) + " havePistol=" + number(s.havePistol) +
           " bulletRow=" + number(s.bulletRow) +
           " bulletFlying=" + number(timerEnabled(Timer::bullet)) + '\n';
    // The text ends its line, so spaces inside it need no quoting.
    for (int i = 0; i < game::kPanels; ++i)
        out += "panel" + number(i) + ' ' + panels_[std::size_t(i)] + '\n';
    out += "main enabled=" + number(mainEnabled_) + " ended=" + number(ended_) + '\n';
    std::string shown;
    // Names come in the fixed order of kSecondaryWindows, not in the order the windows were
    // opened; with none up, a dash fills the place.
    for (Window window : kSecondaryWindows)
        if (isShown(window)) {
            if (!shown.empty()) shown += ' ';
            shown += name(window);
        }
    out += "windows " + (shown.empty() ? std::string("-") : shown) + '\n';
    out += "switches sounds=" + number(s.soundOn) + " music=" + number(s.musicOn) + '\n';
    const std::string file = players_.musicFile();
    out += "music file=" + (file.empty() ? std::string("-") : file) +
           " playing=" + number(players_.musicPlaying()) + '\n';
    out += "end\n";
    return out;
}

}  // namespace app
