#pragma once
// What the game asks of whatever shows it: the Qt windows on the desktop, the
// page in a browser, or nothing at all (the bare replay). The game decides;
// a front end only shows what it is told and turns its input into the
// game's commands (app/game.h). Nothing here returns a decision.

#include <string_view>

#include "app/names.h"
#include "gfx/image.h"

namespace sound {
class Device;
}

namespace app {

class Frontend {
public:
    // The seven players, each only playing its file; the game decides what
    // they play when (sound::Players).
    virtual sound::Device& soundDevice() = 0;

    // A window shown without waiting (the first time where it belongs,
    // later where the player left it; one already up only comes forward),
    // or hidden. A shown window holds the keyboard; which of its buttons
    // has the focus the game says next (focusButton).
    virtual void showWindow(Window window) = 0;
    virtual void hideWindow(Window window) = 0;
    // The main window brought to the front and given the keyboard, as the
    // player's own doing (the about window's way back).
    virtual void bringMainWindowForward() = 0;
    // Once the window in front has gone: the main window takes the keyboard
    // without coming to the front.
    virtual void giveMainWindowTheKeyboard() = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;
    // The button of a window that has the keyboard focus within it (by its
    // index in tab order, app::buttons).
    virtual void focusButton(Window window, int button) = 0;

    // The main window's controls.
    virtual void setPanel(int panel, std::string_view text) = 0;
    // The playfield picture (the game's own, Game::playfield()) changed
    // within area.
    virtual void playfieldChanged(const gfx::Rect& area) = 0;
    virtual void moveHero(int left, int top) = 0;
    virtual void setHeroVisible(bool visible) = 0;
    // A menu item's check mark (Sounds, Music).
    virtual void setChecked(Command command, bool checked) = 0;
    virtual void setTimerEnabled(Timer timer, bool enabled) = 0;
    // Paints the main window at once (the death mark before the pause).
    virtual void repaintMainWindow() = 0;

    // Modal boxes: return once closed (the game's timers tick meanwhile).
    virtual void showMessage(std::string_view text) = 0;
    virtual void showError(std::string_view text) = 0;
    // The program ends: players closed, every window hidden, the loop left.
    virtual void endProgram() = 0;

protected:
    ~Frontend() = default;
};

}  // namespace app
