#pragma once
// The names a replay script uses for what it acts on, and the objectNames of
// the windows' controls they stand for. The script's names are a contract:
// scripts and their expected output depend on them.

#include <array>
#include <string_view>

#include "ui/names.h"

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

// The first line of every recording the game writes (kestrel-mazes --record).
// Its lines all end in a newline: a last line without one was cut short.
inline constexpr std::string_view kRecordingHeader =
    "# kestrel-mazes recording (kestrel-mazes-replay FILE plays it back)";

}  // namespace replay
