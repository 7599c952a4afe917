// The view the game draws through (Module.view): the only calls the core
// makes into the page (src/web/page.cpp's EM_JS functions), each handed to
// the module that shows it. Tests may watch the calls (watch), never change
// them.

import {game} from "./game.js";
import {changed, setTimer, stopAll, wake} from "./timers.js";
import {setChecked} from "./menus.js";
import {drawPlayfield, moveHero, setPanel} from "./playfield.js";
import * as sound from "./sound.js";
import * as windows from "./windows.js";

/** @type {Map<string, ((...args: any[]) => void)[]>} */
const watchers = new Map();
/**
 * Calls listener with the arguments of each call of the view's name.
 * @param {string} name
 * @param {(...args: any[]) => void} listener
 */
export function watch(name, listener) {
    if (!watchers.has(name)) watchers.set(name, []);
    /** @type {((...args: any[]) => void)[]} */ (watchers.get(name)).push(listener);
}

/**
 * A call of the view: watched, and counted as a change of what is shown
 * unless it only asks or plays.
 * @template {(...args: any[]) => any} F
 * @param {string} name
 * @param {F} call
 * @param {boolean} [shows]
 * @returns {F}
 */
function viewCall(name, call, shows = true) {
    return /** @type {F} */ ((...args) => {
        if (shows) changed();
        for (const listener of watchers.get(name) ?? []) listener(...args);
        return call(...args);
    });
}

export const view = {
    showWindow: viewCall("showWindow", windows.showWindow),
    mainWindowForward: viewCall("mainWindowForward", () => windows.showWindow(0, true)),
    setMainEnabled: viewCall("setMainEnabled", windows.setMainEnabled),
    focusButton: viewCall("focusButton", windows.focusButton),
    setPanel: viewCall("setPanel", setPanel),
    playfield: viewCall("playfield", drawPlayfield),
    hero: viewCall("hero", moveHero),
    setChecked: viewCall("setChecked", setChecked),
    setTimer: viewCall("setTimer", setTimer, false),
    box: viewCall("box", windows.showBox),
    // The game waits while its message box is up, asking; once it is closed
    // the game goes on, and the rule check runs after it.
    boxOpen: viewCall("boxOpen", () => {
        if (game.boxUp) return 1;
        wake();
        return 0;
    }, false),
    end: viewCall("end", () => {
        game.ended = true;
        stopAll();
        sound.haltAll();
        windows.end();
    }),
    sound: viewCall("sound", sound.command, false),
    // A wait of the game's begins or ends: it takes no input meanwhile, and
    // the rule check runs after it.
    blocked: viewCall("blocked", (/** @type {number} */ blocked) => {
        game.blocked = !!blocked;
        if (!blocked) wake();
    }, false),
};
