#pragma once
// What a running game is made of, and the names users and scripts know it by:
// the windows, their buttons, the main window's commands and its timers. Each
// window, button and command carries its name as its objectName in the Qt
// windows; the replay protocol and its dump use the same names.

#include <array>
#include <cstddef>
#include <string_view>

namespace app {

// The main window, then the six secondary windows in their fixed order (the
// order the replay's dump lists them in).
enum class Window { main, victory, gameOver, exitAfterGame, closeQuestion, about, rules };
inline constexpr std::size_t kWindows = 7;
inline constexpr std::array<std::string_view, kWindows> kWindowNames = {
    "Form1", "form2", "gover", "exiter", "exiter1", "aboutbox1", "rules"};
inline constexpr std::array<Window, kWindows - 1> kSecondaryWindows = [] {
    std::array<Window, kWindows - 1> windows{};
    for (std::size_t i = 1; i < kWindows; ++i) windows[i - 1] = static_cast<Window>(i);
    return windows;
}();

constexpr std::string_view name(Window window) {
    return kWindowNames[static_cast<std::size_t>(window)];
}

// The buttons of a window in tab order, by objectName; the about and rules
// windows have one, the main window none.
struct Buttons {
    std::array<std::string_view, 2> names;
    int count;
};
inline constexpr std::array<Buttons, kWindows> kButtons = {{
    {{"", ""}, 0},
    {{"Button1", "Button2"}, 2},  // "OK, I'll play", "No, thanks, I'll exit the program"
    {{"Button1", "Button2"}, 2},  // "Exit program", "Play again"
    {{"BitBtn1", "yes"}, 2},      // "&No", "&Yes"
    {{"BitBtn1", "yes"}, 2},
    {{"Button1", ""}, 1},  // "Play !"
    {{"Button1", ""}, 1},  // "Play !"
}};
constexpr const Buttons& buttons(Window window) {
    return kButtons[static_cast<std::size_t>(window)];
}
// A window added without its name or its buttons' names stops here.
static_assert([] {
    for (std::size_t w = 0; w < kWindows; ++w) {
        if (kWindowNames[w].empty() || kButtons[w].count < 0 ||
            std::size_t(kButtons[w].count) > kButtons[w].names.size())
            return false;
        for (int b = 0; b < kButtons[w].count; ++b)
            if (kButtons[w].names[std::size_t(b)].empty()) return false;
    }
    return kButtons[0].count == 0;
}());

// The main window's commands: its menu items, then the hidden commands that
// exist for their keys alone.
enum class Command {
    anotherLabyrinth,
    exit,
    sounds,
    music,
    rules,
    about,
    up,
    down,
    left,
    right,
    fire
};
inline constexpr std::size_t kCommands = 11;
inline constexpr std::array<std::string_view, kCommands> kCommandNames = {
    "Newlabyrinth1", "Exit1", "Sound1", "Music1", "Rulesofthegame1", "About1",
    "mmUp",          "mmDown", "mmLeft", "mmRight", "mmFire"};
constexpr std::string_view name(Command command) {
    return kCommandNames[static_cast<std::size_t>(command)];
}

// The main window's timers: the rule check (Timer1, 1 ms), the bullet's
// flight (Timer2, 30 ms, off until a shot) and the music loop (Timer3, 1 s).
enum class Timer { rules, bullet, music };
inline constexpr std::size_t kTimers = 3;
inline constexpr std::array<std::string_view, kTimers> kTimerNames = {"Timer1", "Timer2", "Timer3"};
inline constexpr std::array<int, kTimers> kTimerIntervalsMs = {1, 30, 1000};

// The keys the game gives a meaning to. Letters are the access letters of
// the Yes and No buttons.
enum class Key { up, down, left, right, space, f1, f2, escape, enter, tab, letterN, letterY };
inline constexpr unsigned kShift = 1, kCtrl = 2, kAlt = 4, kKeypad = 8;

}  // namespace app
