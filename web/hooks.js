// What tests and the benchmark read of the page (window.kestrel): queries,
// and the player's commands as a menu gives them. Apart from the view the
// core calls, which they can watch but not replace.

import {padWatching} from "./controls.js";
import {game, input} from "./game.js";
import {fitted} from "./fit.js";
import {settled, ticks} from "./timers.js";
import * as recording from "./recording.js";
import * as sound from "./sound.js";
import {watch} from "./view.js";
import {cssFont, showWindow} from "./windows.js";

export const hooks = {
    loaded: false,
    soundsLoaded: false,
    /** @type {string | null} the reason the page could not start */
    error: null,
    ticks,
    settled,
    watch,
    cssFont,
    sounds: sound.sounds,
    players: sound.players,
    get audio() { return sound.context(); },
    get soundError() { return sound.status.error; },
    get blocked() { return game.blocked; },
    pads: padWatching,
    get scale() { return fitted.scale; },
    get layout() { return game.table; },
    level: sound.level,
    /** @param {string} file */
    play: file => sound.play(file),
    /** The game played so far as a replay script, as "Save this game" saves it. */
    recording: recording.recording,
    /** Watching a recording: whether, its end, why it could not be. */
    watching: recording.status,
    /** The replay's state block, as the desktop's driver prints it. */
    dump: () => game.core ? game.core.UTF8ToString(game.core._km_dump()) : "",
    /**
     * A main window's command by its number, as its menu item gives it.
     * @param {number} n
     */
    command: n => input(core => core._km_command(n)),
    // A window shown or hidden without the game (to measure it).
    ui: {showWindow},
};
