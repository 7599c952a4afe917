// The keyboard, in one place and in this order (a key starting the sound is
// sound.js's): a message box up takes its keys alone; then the menus; then
// the game, which gives the key to the window that holds the keyboard.

import {game, input} from "./game.js";
import {menuKey} from "./menus.js";
import {closeMessageBox} from "./windows.js";

/** @param {KeyboardEvent} event */
function keyDown(event) {
    const table = game.table;
    if (!table) return;
    if (menuKey(event)) {
        event.preventDefault();
        return;
    }
    const key = table.keys[event.key];
    if (key === undefined) return;
    event.preventDefault();
    if (game.boxUp) {
        if (key === table.keys.Enter || key === table.keys.Escape || key === table.keys[" "])
            closeMessageBox();
        return;
    }
    const m = table.modifiers;
    const mods = (event.shiftKey ? m.shift : 0) | (event.ctrlKey ? m.ctrl : 0) |
                 (event.altKey ? m.alt : 0) |
                 (event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD ? m.keypad : 0);
    input(core => core._km_key(key, mods));
}

export function listen() {
    addEventListener("keydown", keyDown);
}
