#pragma once
// Every sound file the game opens at start-up: which player plays it, the
// player's name (the replay's "sound NAME" event) and the file, as the game
// names it. A new effect is one entry here (and its picture in the rules, if
// any); the windows, sndgen, the tests and the benchmarks read this table.

#include <array>
#include <string_view>

namespace sound {

enum class Owner { mainWindow, victoryWindow };

struct EffectFile {
    std::string_view player;  // the media player's name
    std::string_view file;    // "snd\Name.ext", relative to the working folder
    Owner owner;
};

// The main window's five effect players come first, in the order the rules
// number their effects (game::Effect), then the victory window's tune.
inline constexpr std::array<EffectFile, 6> kEffectFiles = {{
    {"exploder", "snd\\Criterr.wav", Owner::mainWindow},
    {"collect", "snd\\Gun.wav", Owner::mainWindow},
    {"collect1", "snd\\Chimes.wav", Owner::mainWindow},
    {"shot", "snd\\Gunshot.wav", Owner::mainWindow},
    {"oops", "snd\\Emgun.wav", Owner::mainWindow},
    {"Musplayer", "snd\\Victory.mid", Owner::victoryWindow},
}};
inline constexpr std::size_t kMainWindowEffects = 5;
inline constexpr std::size_t kVictoryTune = 5;

// The file's name without "snd\" (what sndgen writes, what an installer copies).
constexpr std::string_view baseName(std::string_view file) {
    const auto slash = file.find_last_of("\\/");
    return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

}  // namespace sound
