#pragma once
// The names a replay script uses for what it acts on, and the objectNames of
// the windows' controls they stand for. The script's names are a contract:
// scripts and their expected output depend on them.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "app/names.h"

namespace replay {

// `close WINDOW`: "main", or a secondary window by its objectName.
inline constexpr std::string_view kMainWindow = "main";

// `menu ITEM`: the item and the main window's command it chooses.
struct MenuItem {
    std::string_view item;
    std::string_view command;
};
inline constexpr std::array<MenuItem, 6> kMenuItems = {{{"game.another", "Newlabyrinth1"},
                                                        {"game.exit", "Exit1"},
                                                        {"options.sounds", "Sound1"},
                                                        {"options.music", "Music1"},
                                                        {"help.rules", "Rulesofthegame1"},
                                                        {"help.about", "About1"}}};

// `press WINDOW.BUTTON`: the buttons a script may press, by the window's and
// the button's objectNames.
inline constexpr std::array<std::string_view, 10> kButtons = {
    "form2.Button1", "form2.Button2",   "gover.Button1", "gover.Button2",     "exiter.BitBtn1",
    "exiter.yes",    "exiter1.BitBtn1", "exiter1.yes",   "aboutbox1.Button1", "rules.Button1"};

// `key NAME`: the keys a script may press. The driver's Qt keys follow this
// order.
inline constexpr std::array<std::string_view, 10> kKeys = {"up", "down", "left",   "right", "space",
                                                           "f1", "f2",   "escape", "enter", "tab"};

// `tick TIMER`: the main window's timers `Timer1`, `Timer2` and `Timer3`, in
// that order.
inline constexpr std::array<std::string_view, 3> kTimers = {"rules", "bullet", "music"};

// From the script's names to the game's (app/names.h).
constexpr std::optional<app::Window> windowNamed(std::string_view word) {
    if (word == kMainWindow) return app::Window::main;
    for (std::size_t i = 1; i < app::kWindows; ++i)
        if (app::kWindowNames[i] == word) return static_cast<app::Window>(i);
    return std::nullopt;
}
constexpr std::optional<std::pair<app::Window, int>> buttonNamed(std::string_view path) {
    const std::size_t dot = path.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto window = windowNamed(path.substr(0, dot));
    if (!window || *window == app::Window::main) return std::nullopt;
    const app::Buttons& buttons = app::buttons(*window);
    for (int i = 0; i < buttons.count; ++i)
        if (buttons.names[std::size_t(i)] == path.substr(dot + 1)) return std::pair{*window, i};
    return std::nullopt;
}
constexpr std::optional<app::Command> menuCommandNamed(std::string_view item) {
    for (const MenuItem& m : kMenuItems)
        if (m.item == item)
            for (std::size_t i = 0; i < app::kCommands; ++i)
                if (app::kCommandNames[i] == m.command) return static_cast<app::Command>(i);
    return std::nullopt;
}
// kKeys and kTimers follow the order of app::Key and app::Timer.
constexpr std::optional<app::Key> keyNamed(std::string_view word) {
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == word) return static_cast<app::Key>(i);
    return std::nullopt;
}
constexpr std::optional<app::Timer> timerNamed(std::string_view word) {
    for (std::size_t i = 0; i < kTimers.size(); ++i)
        if (kTimers[i] == word) return static_cast<app::Timer>(i);
    return std::nullopt;
}
static_assert(keyNamed("tab") == app::Key::tab && timerNamed("music") == app::Timer::music);
static_assert(buttonNamed("exiter1.yes") == std::pair{app::Window::closeQuestion, 1});
static_assert(menuCommandNamed("help.about") == app::Command::about);

// The first line of every recording the game writes (kestrel-mazes --record).
// Its lines all end in a newline: a last line without one was cut short.
inline constexpr std::string_view kRecordingHeader =
    "# kestrel-mazes recording (kestrel-mazes-replay FILE plays it back)";

}  // namespace replay
