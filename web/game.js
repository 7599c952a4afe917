// The running game: the core's exports once it has loaded, and whether it
// takes the player's input now. Every other module reaches the game through
// here.

/**
 * The core's exports (src/web/page.cpp, src/web/controls.cpp) and the parts
 * of Emscripten's runtime the page uses.
 * @typedef {object} Core
 * @property {Uint8Array} HEAPU8
 * @property {(at: number, length?: number) => string} UTF8ToString
 * @property {(clockMs: number) => number} _km_start
 * @property {() => number} _km_ended
 * @property {(key: number, mods: number) => void} _km_key
 * @property {(command: number) => void} _km_command
 * @property {(window: number, button: number) => void} _km_press
 * @property {(window: number) => void} _km_activate
 * @property {(window: number, button: number) => void} _km_focus
 * @property {(window: number) => void} _km_close
 * @property {(x: number, y: number) => void} _km_click
 * @property {(timer: number) => void} _km_tick
 * @property {() => number} _km_keyboard_window
 * @property {() => number} _km_dump
 * @property {() => number} _km_hero
 * @property {() => number} _km_layout
 * @property {(picture: number) => number} _km_picture
 * @property {(picture: number) => number} _km_picture_width
 * @property {(picture: number) => number} _km_picture_height
 * @property {(command: number) => number} _km_checked
 * @property {(pad: number, index: number, down: number) => void} _km_pad_button
 * @property {(pad: number, axis: number, value: number) => void} _km_pad_axis
 * @property {(pad: number) => void} _km_pad_removed
 * @property {(button: number, down: number) => void} _km_touch
 * @property {() => void} _km_controls_repeat
 * @property {() => number} _km_controls_next
 * @property {() => number} _km_recording
 * @property {(bytes: number) => number} _km_watch_buffer
 * @property {() => number} _km_watch
 * @property {() => void} _km_watch_step
 * @property {() => number} _km_watch_pause
 * @property {() => number} _km_watch_left
 */

/**
 * The core's tables as the page needs them (km_layout): the windows and
 * menus, and the core's numbers for keys, modifiers, controls and timers.
 * @typedef {{kind: string, name: string, box: number[], text: string, picture: number,
 *            font: Font, textColour: number[] | null, background: number[] | null,
 *            glyph: Stroke[], hint: string, isDefault: boolean, enabled: boolean}} Control
 * @typedef {{face: string, pixels: number, bold: boolean}} Font
 * @typedef {{colour: number[], width: number, round: boolean, ellipse: boolean,
 *            points: number[][]}} Stroke
 * @typedef {{name: string, caption: string, client: number[], frame: string,
 *            staysOnTop: boolean, background: number[] | null, text: number[] | null,
 *            buttons: string[], controls: Control[]}} WindowLayout
 * @typedef {{name: string, caption: string, command: number | null, shortcut: string | null,
 *            checkable: boolean}} MenuItem
 * @typedef {{name: string, caption: string, items: MenuItem[]}} Menu
 * @typedef {{windows: WindowLayout[], menus: Menu[], statusFont: Font,
 *            panels: {width: number, centre: boolean}[], keys: Object<string, number>,
 *            modifiers: {shift: number, ctrl: number, alt: number, keypad: number},
 *            touch: Object<string, number>,
 *            timers: {name: string, ms: number, wakesOnEvents: boolean}[]}} Table
 */

export const game = {
    /** @type {Core | null} */
    core: null,
    /** @type {Table | null} */
    table: null,
    // The game has ended (its windows gone), or blocks in a wait (the death
    // pause), or a message box is up and takes the input alone; or a
    // recording is watched, which gives the input and the ticks alone.
    ended: false,
    blocked: false,
    boxUp: false,
    watching: false,
};

/**
 * Runs act against the core unless the game cannot take a call now: not yet
 * loaded, ended, blocked in a wait (which takes no input, as a blocked
 * window would not), or watched. Whether it ran.
 * @param {(core: Core) => void} act
 */
export function run(act) {
    if (!game.core || game.ended || game.blocked || game.watching) return false;
    act(game.core);
    return true;
}

// Listeners told after each input the game took (the rule check wakes on it).
/** @type {(() => void)[]} */
const afterInput = [];
/** @param {() => void} listener */
export function onInput(listener) {
    afterInput.push(listener);
}

/**
 * The player's input: as run(), and refused while a message box is up, which
 * is modal as on the desktop. Whether the game took it.
 * @param {(core: Core) => void} act
 */
export function input(act) {
    if (game.boxUp || !run(act)) return false;
    for (const listener of afterInput) listener();
    return true;
}

/**
 * Whether the game takes the player's input now (nothing blocks it).
 */
export function takesInput() {
    return !game.boxUp && !!game.core && !game.ended && !game.blocked && !game.watching;
}
