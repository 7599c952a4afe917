// The browser edition's page: the view over the game, which runs in
// WebAssembly (kestrel-mazes-core.js and .wasm, the application core). The
// game decides; the page shows what it is told (view.js) and hands it the
// player's input. This module loads the game and starts it; what tests read
// is on window.kestrel (hooks.js).

import * as controls from "./controls.js";
import * as drag from "./drag.js";
import * as fit from "./fit.js";
import * as fonts from "./fonts.js";
import {game} from "./game.js";
import * as habits from "./habits.js";
import {hooks} from "./hooks.js";
import * as keys from "./keys.js";
import {buildMenuBar, showSwitches} from "./menus.js";
import {registerOffline} from "./offline.js";
import * as playfield from "./playfield.js";
import * as recording from "./recording.js";
import {firstPaint, heroPicture, placePanels, showNotice} from "./playfield.js";
import * as sound from "./sound.js";
import {wake} from "./timers.js";
import {view} from "./view.js";
import {buildWindows, cssFont, fillPictures, onBoxClosed} from "./windows.js";

const CORE = "kestrel-mazes-core.js", WASM = "kestrel-mazes-core.wasm", SOUNDS = "sounds.json";

/** @type {any} */ (window).kestrel = hooks;
const params = new URLSearchParams(location.search);
// A fixed clock (ms since midnight UTC) for tests and recorded games;
// without it the real one.
const fixedClock = params.has("clock") ? Number(params.get("clock")) : -1;
// A recording to watch (recording.js) in place of a game of the player's own.
const watched = params.get("watch");

// A file the page needs that did not come: said in the page, naming it,
// with a way to try again (kestrel.error holds the reason). Without a font
// the game plays on, its texts in another face.
class Failure extends Error {
    /** @param {string} file @param {string} why */
    constructor(file, why) {
        super(`${file}: ${why}`);
        this.file = file;
        this.why = why;
    }
}
/** @param {unknown} error @param {boolean} [fatal] */
function failed(error, fatal = true) {
    const failure = error instanceof Failure ? error : new Failure(CORE, String(error));
    hooks.error = failure.message;
    const box = /** @type {HTMLElement} */ (document.getElementById("failure"));
    /** @type {HTMLElement} */ (box.querySelector(".file")).textContent = failure.file;
    /** @type {HTMLElement} */ (box.querySelector(".why")).textContent = failure.why;
    /** @type {HTMLElement} */ (box.querySelector(".font")).hidden = fatal;
    /** @type {HTMLElement} */ (box.querySelector(".on")).hidden = fatal;
    box.hidden = false;
    if (fatal) showNotice("");
}

/**
 * A file of the site; fails naming it.
 * @param {string} file
 */
async function fetchFile(file) {
    let response;
    try {
        response = await fetch(file, {credentials: "same-origin"});
    } catch (error) {
        throw new Failure(file, String(error));
    }
    if (!response.ok) throw new Failure(file, `${response.status} ${response.statusText}`);
    return response;
}

// The game's core, as the page's head started it (kestrelCore in
// index.html), with the view it draws through.
/** @returns {Promise<import("./game.js").Core>} */
function loadCore() {
    const early = /** @type {{runtime: Promise<any>} | undefined} */ (/** @type {any} */ (window).kestrelCore);
    if (!early) return Promise.reject(new Failure("index.html", "does not start the game's core"));
    return early.runtime.then(core => {
        core.view = view;
        return core;
    }, (/** @type {{file?: string, why?: string}} */ error) => {
        throw new Failure(error.file ?? WASM, error.why ?? String(error));
    });
}

// What waits for the first labyrinth on the screen (pictures, fonts, the
// sounds' decoding), so as not to hold it up; or for a start that stopped
// short of one (a sound file missing), the game over.
/** @type {() => void} */
let startOver = () => {};
const started = new Promise(resolve => { startOver = () => resolve(undefined); });
firstPaint.then(startOver);

function start() {
    const core = game.core, table = game.table;
    if (!core || !table) return;
    const hero = core._km_hero();
    heroPicture(core.HEAPU8.subarray(hero, hero + 16 * 16 * 4));
    buildWindows();
    buildMenuBar();
    const bar = table.windows[0].controls.find(c => c.kind === "statusBar");
    /** @type {HTMLElement} */ (document.getElementById("statusbar")).style.font = cssFont(table.statusFont);
    placePanels(table.panels, bar ? bar.box[2] : 0);
    keys.listen();
    playfield.listen();
    controls.listen(fit.fit);
    onBoxClosed(wake);
    hooks.loaded = true;
    if (watched !== null) {
        recording.watch(watched, showSwitches);
        return;
    }
    if (!core._km_start(fixedClock)) startOver();
    // The check marks show the switches as the game starts with them.
    showSwitches();
}

// The sounds' list, and with it the effects' bytes, while the core loads:
// both asked for first, the page's own setting up done meanwhile.
const list = fetchFile(SOUNDS).then(r => r.json()).then(sound.know).catch(error => {
    throw error instanceof Failure ? error : new Failure(SOUNDS, String(error));
});
Promise.all([list, loadCore()]).then(([, core]) => {
    game.core = core;
    game.table = JSON.parse(core.UTF8ToString(core._km_layout()));
    start();
}).catch(error => failed(error));

showNotice("Loading\u2026");
registerOffline();
controls.showTouch();
fit.listen();
drag.listen();
habits.listen();
recording.listen();
sound.listenForGestures();
/** @type {HTMLElement} */ (document.querySelector("#failure .retry")).addEventListener("click", () => location.reload());
/** @type {HTMLElement} */ (document.querySelector("#failure .on")).addEventListener("click", () => {
    /** @type {HTMLElement} */ (document.getElementById("failure")).hidden = true;
});

started.then(fillPictures);
started.then(() => fonts.loadAll()).then(files => {
    if (files.length) failed(new Failure(files.join(", "), "not found or not reachable"), false);
});
// No audio output is no failure: the game goes on silently.
started.then(sound.load).then(() => { hooks.soundsLoaded = true; })
    .catch(error => { sound.status.error = String(error); });
