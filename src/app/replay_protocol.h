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
constexpr std::string_view windowWord(app::Window window) {
    return window == app::Window::main ? kMainWindow : app::name(window);
}
// Every window a script may close, in the order of app::Window.
inline constexpr std::array<std::string_view, app::kWindows> kWindowWords = [] {
    std::array<std::string_view, app::kWindows> words{};
    for (std::size_t i = 0; i < app::kWindows; ++i) words[i] = windowWord(app::Window(i));
    return words;
}();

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

// `press WINDOW.BUTTON`: every button of the secondary windows, by the
// window's and the button's objectNames, in the order of app::kButtons: made
// from that table, so that a new window's buttons can be pressed at once.
class ButtonPath {
public:
    constexpr ButtonPath() = default;
    constexpr ButtonPath(std::string_view window, std::string_view button) {
        for (char c : window) chars_[size_++] = c;
        chars_[size_++] = '.';
        for (char c : button) chars_[size_++] = c;
    }
    constexpr std::string_view view() const { return {chars_.data(), size_}; }
    constexpr operator std::string_view() const { return view(); }

private:
    std::array<char, 40> chars_{};
    std::size_t size_ = 0;
};
inline constexpr std::size_t kButtonCount = [] {
    std::size_t count = 0;
    for (const app::Buttons& b : app::kButtons) count += std::size_t(b.count);
    return count;
}();
inline constexpr std::array<ButtonPath, kButtonCount> kButtons = [] {
    std::array<ButtonPath, kButtonCount> paths{};
    std::size_t at = 0;
    for (std::size_t w = 0; w < app::kWindows; ++w)
        for (int i = 0; i < app::kButtons[w].count; ++i)
            paths[at++] = ButtonPath(app::kWindowNames[w], app::kButtons[w].names[std::size_t(i)]);
    return paths;
}();

// `key NAME`: the keys a script may press. The driver's Qt keys follow this
// order.
inline constexpr std::array<std::string_view, 10> kKeys = {"up", "down", "left",   "right", "space",
                                                           "f1", "f2",   "escape", "enter", "tab"};

// `key NAME MODIFIER...`: the modifiers, for app::kShift, kCtrl, kAlt and
// kKeypad in that order (bit i is the i-th).
inline constexpr std::array<std::string_view, 4> kModifiers = {"shift", "ctrl", "alt", "keypad"};
static_assert(app::kShift == 1 && app::kCtrl == 2 && app::kAlt == 4 && app::kKeypad == 8);

// `tick TIMER`: the main window's timers `Timer1`, `Timer2` and `Timer3`, in
// that order.
inline constexpr std::array<std::string_view, 3> kTimers = {"rules", "bullet", "music"};

// From the script's names to the game's (app/names.h).
constexpr std::optional<app::Window> windowNamed(std::string_view word) {
    for (std::size_t i = 0; i < app::kWindows; ++i)
        if (kWindowWords[i] == word) return static_cast<app::Window>(i);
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
static_assert([] {
    for (const ButtonPath& path : kButtons)
        if (!buttonNamed(path.view())) return false;
    return kButtons[0].view() == "form2.Button1";
}());
// Every menu command (those before the hidden ones) has its item.
static_assert([] {
    for (std::size_t c = 0; c < std::size_t(app::Command::up); ++c) {
        bool found = false;
        for (const MenuItem& m : kMenuItems) found = found || m.command == app::kCommandNames[c];
        if (!found) return false;
    }
    return true;
}());

// The first line of every recording the game writes (kestrel-mazes --record).
// Its lines all end in a newline: a last line without one was cut short.
inline constexpr std::string_view kRecordingHeader =
    "# kestrel-mazes recording (kestrel-mazes-replay FILE plays it back)";

}  // namespace replay
