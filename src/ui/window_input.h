#pragma once
// A window's input as the game's commands: its buttons, its close requests
// and its keys. What a key means is the game's to decide (app::Game::key), so
// the window's own handling of Tab, the arrows, Enter, Space, Escape and the
// access letters, and every shortcut on those keys, gives way to the game's,
// and the window shows the focus the game sets. A click that moves the focus
// is told to the game.

#include <QKeyEvent>
#include <optional>

#include "app/game.h"

class QPushButton;
class QWidget;

namespace ui {

// The game's key and modifiers for a Qt key event; none for a key the game
// gives no meaning to.
std::optional<app::Key> gameKey(const QKeyEvent& event);
unsigned gameModifiers(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(unsigned mods);
// The Qt key of a game key (the letters as Qt::Key_N and Qt::Key_Y).
Qt::Key qtKey(app::Key key);

// A dropped-down menu, or the main window's menu bar worked from the
// keyboard, has the keys.
bool menuOwnsKeyboard();

// Hands window's buttons (in tab order), close requests and keys to game,
// and keeps the game told which button has the focus. The main window (with
// no buttons) hands on its keys but while a menu owns the keyboard.
void connectToGame(QWidget* window, app::Game& game, app::Window which,
                   std::initializer_list<QPushButton*> buttons);

}  // namespace ui
