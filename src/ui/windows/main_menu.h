#pragma once
// The main window's menu bar: Game, Options and Help, and the five hidden
// commands that exist for their keys alone. Every command goes to the game.
// While a menu is dropped down, or the bar is worked from the keyboard, the
// keys are the menu's.

#include <array>

#include "app/game.h"

class QAction;
class QMainWindow;

namespace ui {

using Commands = std::array<QAction*, app::kCommands>;

// Builds the bar of window, each command named by its objectName
// (app::kCommandNames), and returns the commands in app::Command's order.
Commands buildMainMenu(QMainWindow* window, app::Game& game);

}  // namespace ui
