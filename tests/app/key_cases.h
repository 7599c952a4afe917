#pragma once
// The keys of the secondary windows as one table, played on the core alone
// (tests/app) and as real key events on the Qt windows (tests/ui_windows):
// Enter, Space, Escape and the access letters, with and without a focused
// button and with the modifiers that take their meaning away.

#include "app/game.h"

namespace keycases {

struct Case {
    const char* name;
    app::Window window;
    int focused;  // -1: no button has the focus
    app::Key key;
    unsigned mods;
    int pressed;  // the button the key presses (-1: none)
};

using app::Key;
using W = app::Window;
inline constexpr unsigned kShift = app::kShift, kCtrl = app::kCtrl, kAlt = app::kAlt,
                          kKeypad = app::kKeypad;

inline constexpr Case kCases[] = {
    // Enter presses the focused button; with none, the default ("Yes").
    {"form2: Enter on OK", W::victory, 0, Key::enter, 0, 0},
    {"form2: Enter on No thanks", W::victory, 1, Key::enter, 0, 1},
    {"gover: Enter on Exit program", W::gameOver, 0, Key::enter, 0, 0},
    {"gover: Enter on Play again", W::gameOver, 1, Key::enter, 0, 1},
    {"exiter: Enter on No", W::exitAfterGame, 0, Key::enter, 0, 0},
    {"exiter1: Enter on Yes", W::closeQuestion, 1, Key::enter, 0, 1},
    {"aboutbox1: Enter", W::about, 0, Key::enter, 0, 0},
    {"rules: Enter", W::rules, 0, Key::enter, 0, 0},
    {"exiter: Enter, no focus: the default Yes", W::exitAfterGame, -1, Key::enter, 0, 1},
    {"exiter1: keypad Enter on Yes", W::closeQuestion, 1, Key::enter, kKeypad, 1},
    // With a modifier Enter and Escape are no answer; the keypad is none.
    {"exiter1: Ctrl+Enter on Yes", W::closeQuestion, 1, Key::enter, kCtrl, -1},
    {"exiter1: Shift+Enter, no focus", W::closeQuestion, -1, Key::enter, kShift, -1},
    // Space presses the focused button only.
    {"exiter1: Space on No", W::closeQuestion, 0, Key::space, 0, 0},
    {"exiter1: Space, no focus", W::closeQuestion, -1, Key::space, 0, -1},
    // Escape is "No" in both exit questions wherever the focus is, and
    // nothing in the other windows.
    {"exiter: Escape on Yes", W::exitAfterGame, 1, Key::escape, 0, 0},
    {"exiter1: Escape on No", W::closeQuestion, 0, Key::escape, 0, 0},
    {"exiter1: Escape on Yes", W::closeQuestion, 1, Key::escape, 0, 0},
    {"exiter1: Alt+Escape", W::closeQuestion, 0, Key::escape, kAlt, -1},
    {"form2: Escape", W::victory, 0, Key::escape, 0, -1},
    {"gover: Escape", W::gameOver, 0, Key::escape, 0, -1},
    {"aboutbox1: Escape", W::about, 0, Key::escape, 0, -1},
    {"rules: Escape", W::rules, 0, Key::escape, 0, -1},
    // The access letters of "&No" and "&Yes": alone while a button has the
    // focus, with Alt wherever it is; nothing where no caption has them.
    {"exiter1: N alone on Yes", W::closeQuestion, 1, Key::letterN, 0, 0},
    {"exiter: Y alone on No", W::exitAfterGame, 0, Key::letterY, 0, 1},
    {"exiter1: Y alone, no focus", W::closeQuestion, -1, Key::letterY, 0, -1},
    {"exiter1: Alt+Y, no focus", W::closeQuestion, -1, Key::letterY, kAlt, 1},
    {"exiter: Alt+N, no focus", W::exitAfterGame, -1, Key::letterN, kAlt, 0},
    {"exiter1: Ctrl+Y", W::closeQuestion, 0, Key::letterY, kCtrl, -1},
    {"gover: Y", W::gameOver, 0, Key::letterY, 0, -1},
    {"gover: Alt+N", W::gameOver, 0, Key::letterN, kAlt, -1},
};

// Brings window up the game's way: form2 and gover as a finished game does
// (the main window disabled), exiter through gover's "Exit program",
// exiter1 as the Exit command does, the about and rules windows through
// their commands (from play: the main window enabled).
inline void open(app::Game& game, app::Window window) {
    switch (window) {
        case W::main:
            break;
        case W::victory:
            game.disableMainWindow();
            game.showVictoryWindow();
            break;
        case W::gameOver:
            game.disableMainWindow();
            game.showGameOverWindow();
            break;
        case W::exitAfterGame:
            game.disableMainWindow();
            game.showGameOverWindow();
            game.press(W::gameOver, 0);  // "Exit program"
            break;
        case W::closeQuestion:
            // As the Exit command does, also with the main window disabled
            // already; the close box too, but it leaves it enabled.
            game.disableMainWindow();
            game.closeRequest(W::main);
            break;
        case W::about:
            game.command(app::Command::about);
            break;
        case W::rules:
            game.command(app::Command::rules);
            break;
    }
}

}  // namespace keycases
