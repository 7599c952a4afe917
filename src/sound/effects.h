#pragma once
// Every sound file the game opens at start-up: which player plays it, the
// player's name (the replay's "sound NAME" event) and the file, as the game
// names it. The front ends' players (sound/device.h), their names on the
// page, the policy over them (sound::Players), sndgen, the installation, the
// tests and the benchmarks read this table; docs/architecture.md says what
// else a new effect needs.

#include <algorithm>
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
inline constexpr auto kEffectFiles = std::to_array<EffectFile>({
    {"exploder", "snd\\Criterr.wav", Owner::mainWindow},
    {"collect", "snd\\Gun.wav", Owner::mainWindow},
    {"collect1", "snd\\Chimes.wav", Owner::mainWindow},
    {"shot", "snd\\Gunshot.wav", Owner::mainWindow},
    {"oops", "snd\\Emgun.wav", Owner::mainWindow},
    {"Musplayer", "snd\\Victory.mid", Owner::victoryWindow},
});
inline constexpr std::size_t kMainWindowEffects = static_cast<std::size_t>(
    std::count_if(kEffectFiles.begin(), kEffectFiles.end(),
                  [](const EffectFile& e) { return e.owner == Owner::mainWindow; }));
inline constexpr std::size_t kVictoryTune = kEffectFiles.size() - 1;
static_assert(kMainWindowEffects == kVictoryTune &&
                  kEffectFiles[kVictoryTune].owner == Owner::victoryWindow,
              "the main window's effects first, the victory tune last");

// The file's name without "snd\" (what sndgen writes, what an installer copies).
constexpr std::string_view baseName(std::string_view file) {
    const auto slash = file.find_last_of("\\/");
    return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

}  // namespace sound
