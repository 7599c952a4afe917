// Recordings in the page. The game being played is written down from its
// start by the core, as the desktop's --record writes it: "Save this game"
// downloads it as a replay script, which kestrel-mazes-replay plays back. A
// recording dropped on the page, chosen with "Watch a recording", or named by
// ?watch=<relative url> of this site is watched: the core reads it with the
// replay's own reader and plays its commands one at a time, its waits in
// real time. Nothing but those commands is taken from it.

import {game} from "./game.js";

// Where a recording chosen or dropped waits over the reload that watches it.
const STORED = "kestrel-mazes.watch";
const FILE_NAME = "kestrel-mazes.replay";

export const status = {
    watching: false,
    // The watched recording has played to its end.
    done: false,
    /** @type {string | null} why the recording could not be watched */
    error: null,
};

/** The game played so far as a replay script ("" before it has started). */
export function recording() {
    const core = game.core;
    return core && !status.watching ? core.UTF8ToString(core._km_recording()) : "";
}

/** @param {string} text */
function say(text) {
    /** @type {HTMLElement} */ (document.querySelector("#recordings .said")).textContent = text;
}

function save() {
    const text = recording();
    if (!text) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], {type: "text/plain"}));
    link.download = FILE_NAME;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

/**
 * Whether url names a file of this site by a path relative to the page: no
 * scheme, no host, no absolute path.
 * @param {string} url
 */
export function relativeToSite(url) {
    if (!url || /^[a-z][a-z0-9+.-]*:/i.test(url) || /^[/\\]/.test(url) || url.includes("\\"))
        return false;
    try {
        return new URL(url, location.href).origin === location.origin;
    } catch {
        return false;
    }
}

/**
 * A recording the player chose or dropped: watched in a fresh page, as the
 * game under way cannot take another's input.
 * @param {File} file
 */
async function watchFile(file) {
    try {
        sessionStorage.setItem(STORED, await file.text());
    } catch (error) {
        say(`Cannot watch ${file.name}: ${error}`);
        return;
    }
    const url = new URL(location.href);
    url.search = "?watch=";
    location.assign(url);
}

/** @param {number} ms */
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

/**
 * Watches the recording ?watch= names (empty: the one chosen or dropped) in
 * place of a game of the player's own.
 * @param {string} from
 * @param {() => void} started called once the recording's game has started
 */
export async function watch(from, started) {
    const core = /** @type {import("./game.js").Core} */ (game.core);
    status.watching = game.watching = true;
    /** @param {string} why */
    const refuse = why => {
        status.error = why;
        say(`Cannot watch the recording: ${why}`);
    };
    let text;
    if (!from) {
        text = sessionStorage.getItem(STORED);
        sessionStorage.removeItem(STORED);
        if (text === null) return refuse("none was chosen");
    } else if (!relativeToSite(from)) {
        return refuse(`${from} is not a file of this site`);
    } else {
        try {
            const response = await fetch(from, {credentials: "same-origin"});
            if (!response.ok) return refuse(`${from}: ${response.status} ${response.statusText}`);
            text = await response.text();
        } catch (error) {
            return refuse(`${from}: ${error}`);
        }
    }
    const bytes = new TextEncoder().encode(text);
    const at = core._km_watch_buffer(bytes.length);
    if (!at) return refuse("it is too large");
    core.HEAPU8.set(bytes, at);
    const why = core.UTF8ToString(core._km_watch());
    if (why) return refuse(why);
    say("Watching a recording\u2026");
    let running = false;
    while (core._km_watch_left() > 0) {
        core._km_watch_step();
        if (!running && !core._km_ended()) {
            running = true;
            started();
        }
        // A death pause holds the game; the page paints between commands.
        do await sleep(0); while (game.blocked);
        const pause = core._km_watch_pause();
        if (pause > 0) await sleep(pause);
    }
    status.done = true;
    say("The recording has ended.");
}

/** The bar under the game, and recordings dropped anywhere on the page. */
export function listen() {
    const bar = /** @type {HTMLElement} */ (document.getElementById("recordings"));
    /** @type {HTMLElement} */ (bar.querySelector(".save")).addEventListener("click", event => {
        event.preventDefault();
        save();
    });
    const chooser = /** @type {HTMLInputElement} */ (bar.querySelector("input[type=file]"));
    chooser.addEventListener("change", () => {
        if (chooser.files && chooser.files[0]) watchFile(chooser.files[0]);
    });
    const holdsFiles = (/** @type {DragEvent} */ event) =>
        !!event.dataTransfer && event.dataTransfer.types.includes("Files");
    document.addEventListener("dragover", event => {
        if (!holdsFiles(event)) return;
        event.preventDefault();
        /** @type {DataTransfer} */ (event.dataTransfer).dropEffect = "copy";
    });
    document.addEventListener("drop", event => {
        if (!holdsFiles(event)) return;
        event.preventDefault();
        const file = /** @type {DataTransfer} */ (event.dataTransfer).files[0];
        if (file) watchFile(file);
    });
}
