// Gamepads and the touch screen's controls. The game's own mapping decides
// what each press is (km_pad_*, km_touch); here the browser's gamepads are
// read each frame while one is there, and the repeats of a held direction
// are asked for when due. A press waits while the game is blocked or a
// message box is up, and is handed on after.

import {game, input} from "./game.js";
import {resume} from "./sound.js";

// The game blocked, or a message box up: the game takes the input later
// (input() refuses it meanwhile).
const waiting = () => game.blocked || game.boxUp;
/** @type {number | null} */
let repeatTimer = null;
function repeatLater() {
    if (repeatTimer !== null) clearTimeout(repeatTimer);
    repeatTimer = null;
    const core = game.core;
    if (!core || game.ended) return;
    if (waiting()) {
        repeatTimer = setTimeout(repeatLater, 16);
        return;
    }
    const ms = core._km_controls_next();
    if (ms >= 0) repeatTimer = setTimeout(() => {
        input(core => core._km_controls_repeat());
        repeatLater();
    }, ms);
}

// --- Gamepads: the standard mapping only, the one whose buttons mean the
// same on every pad.
/** @type {Map<number, {buttons: boolean[], axes: number[]}>} pad index -> as last handed on */
const seen = new Map();
/** @type {number | null} */
let frame = null;
const standardPads = () => /** @type {Gamepad[]} */ (
    [...(navigator.getGamepads ? navigator.getGamepads() : [])]
        .filter(p => p && p.connected !== false && p.mapping === "standard"));
function poll() {
    frame = null;
    const pads = standardPads();
    const present = new Set(pads.map(p => p.index));
    for (const [index] of seen)
        if (!present.has(index) && input(core => core._km_pad_removed(index))) seen.delete(index);
    for (const pad of pads) {
        let last = seen.get(pad.index);
        if (!last) seen.set(pad.index, last = {buttons: [], axes: []});
        const was = last;
        pad.buttons.forEach((b, i) => {
            const down = typeof b === "object" ? b.pressed : b >= 0.5;
            if (down === !!was.buttons[i] || !input(core => core._km_pad_button(pad.index, i, down ? 1 : 0)))
                return;
            was.buttons[i] = down;
            // Where the browser counts a pad's press as the player's, the sound may start.
            if (down) resume();
        });
        pad.axes.forEach((value, i) => {
            if (value !== (was.axes[i] ?? 0) && input(core => core._km_pad_axis(pad.index, i, value)))
                was.axes[i] = value;
        });
    }
    repeatLater();
    if (pads.length || seen.size) frame = requestAnimationFrame(poll);
}
export function watchPads() {
    if (frame === null) frame = requestAnimationFrame(poll);
}

// While a page listens for gamepads, Chromium polls the devices sixty times a
// second, a few per cent of a core for nothing while no pad is there. So the
// page listens while it is in use: from its start, and from any key, click,
// touch, mouse move or return to the tab, until it has been left alone for
// PAD_WATCH_MS with no pad about. A pad picked up after that answers once the
// page has been touched.
export const PAD_WATCH_MS = 20000;
let padsListened = false;
let lastUse = 0;
/** @type {number | null} */
let padWatch = null;
function stopListeningLater() {
    const left = lastUse + PAD_WATCH_MS - performance.now();
    padWatch = setTimeout(() => {
        padWatch = null;
        if (performance.now() - lastUse < PAD_WATCH_MS || seen.size || frame !== null) stopListeningLater();
        else listenForPads(false);
    }, Math.max(left, 0) + 50);
}
/** @param {boolean} on */
function listenForPads(on) {
    if (on === padsListened) return;
    padsListened = on;
    const change = on ? addEventListener : removeEventListener;
    change("gamepadconnected", watchPads);
    change("gamepaddisconnected", watchPads);
    if (on) watchPads();
}
/** What tests read: whether the page listens, and the page left alone now. */
export const padWatching = {
    get listening() { return padsListened; },
    leftAlone() {
        lastUse = -Infinity;
        if (padWatch !== null) clearTimeout(padWatch);
        stopListeningLater();
    },
};
function inUse() {
    lastUse = performance.now();
    listenForPads(true);
    if (padWatch === null) stopListeningLater();
}

// --- The touch screen, and only there: four directions and fire beside the
// main window (below it on a screen taller than wide), outside every window,
// scaled with the page.
const pad = /** @type {HTMLElement} */ (document.getElementById("touchpad"));
const coarse = matchMedia("(any-pointer: coarse)");
const touchScreen = () => coarse.matches || navigator.maxTouchPoints > 0;
let touchSeen = false;
/** @type {() => void} */
let shownChanged = () => {};

/** Shows the controls where the screen is a touch screen; whether they show. */
export function showTouch() {
    const shown = touchSeen || touchScreen();
    if (pad.hidden !== !shown) {
        pad.hidden = !shown;
        shownChanged();
    }
    return shown;
}

/** @param {HTMLButtonElement} control @param {number} button the core's */
function touchControl(control, button) {
    /** @type {number | null} */
    let pointer = null;
    // A release that comes while the game waits is handed on after, or the
    // direction would go on repeating.
    /** @type {number | null} */
    let pending = null;
    const letGo = () => {
        if (pending !== null) clearTimeout(pending);
        pending = null;
        if (input(core => core._km_touch(button, 0))) repeatLater();
        else if (game.core && !game.ended) pending = setTimeout(letGo, 16);
    };
    const release = () => {
        if (pointer === null) return;
        pointer = null;
        control.classList.remove("held");
        letGo();
    };
    control.addEventListener("pointerdown", event => {
        event.preventDefault();
        if (pointer !== null || waiting()) return;
        if (pending !== null) letGo();
        if (!input(core => core._km_touch(button, 1))) return;
        pointer = event.pointerId;
        control.setPointerCapture?.(event.pointerId);
        control.classList.add("held");
        repeatLater();
    });
    control.addEventListener("pointerup", release);
    control.addEventListener("pointercancel", release);
    control.addEventListener("lostpointercapture", release);
    control.addEventListener("contextmenu", event => event.preventDefault());
}

/**
 * The controls wired to the game; changed is told when they show or hide.
 * @param {() => void} changed
 */
export function listen(changed) {
    shownChanged = changed;
    const table = game.table;
    if (table) {
        for (const control of /** @type {NodeListOf<HTMLButtonElement>} */ (pad.querySelectorAll("button[data-button]"))) {
            const button = table.touch[control.dataset.button ?? ""];
            if (button !== undefined) touchControl(control, button);
        }
    }
    coarse.addEventListener("change", showTouch);
    addEventListener("pointerdown", event => {
        if (event.pointerType === "touch" && !touchSeen) {
            touchSeen = true;
            showTouch();
        }
    }, true);
    for (const type of ["keydown", "pointerdown", "pointermove", "wheel", "focus"])
        addEventListener(type, inUse, {capture: true, passive: true});
    document.addEventListener("visibilitychange", () => { if (!document.hidden) inUse(); });
    inUse();
}

export {pad as touchPad};
