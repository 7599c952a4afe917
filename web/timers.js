// The main window's timers as the game turns them on and off. The rule
// check acts only on what other events change, so it does not poll: it runs
// once after each input the game takes, each tick of the other timers and
// the end of each wait, and again after a check that changed what is shown,
// and sleeps while nothing happens, as on the desktop. A hidden tab then
// does nothing but the music's timer.

import {game, onInput, run} from "./game.js";

// Each tick given to the game, counted by timer (tests read them).
export const ticks = [0, 0, 0];

/** @type {(number | null)[]} */
const intervals = [];
/** @type {boolean[]} */
const enabled = [];
/** @type {number | null} */
let wakeAt = null;
// Whether the tick under way changed what is shown.
let acted = false;

/** The view was changed (a drawing call from the game). */
export function changed() {
    acted = true;
}

/** @param {number} index */
function tick(index) {
    return run(core => {
        ++ticks[index];
        core._km_tick(index);
    });
}

const wakingTimer = () => game.table ? game.table.timers.findIndex(t => t.wakesOnEvents) : -1;

/** The rule check runs within its interval, unless one is due already. */
export function wake() {
    const index = wakingTimer();
    if (index < 0 || !enabled[index] || wakeAt !== null) return;
    wakeAt = setTimeout(() => {
        wakeAt = null;
        // A wait under way takes no tick; its end wakes the check again.
        if (game.blocked) return;
        acted = false;
        if (tick(index) && acted) wake();
    }, game.table ? game.table.timers[index].ms : 1);
}

/** No rule check due and no wait under way: the game has settled. */
export const settled = () => wakeAt === null && !game.blocked;

/**
 * @param {number} index the timer
 * @param {boolean | number} on
 */
export function setTimer(index, on) {
    if (!game.table || !game.table.timers[index]) return;
    const timer = game.table.timers[index];
    enabled[index] = !!on;
    if (timer.wakesOnEvents) {
        if (on) wake();
        else if (wakeAt !== null) {
            clearTimeout(wakeAt);
            wakeAt = null;
        }
        return;
    }
    const interval = intervals[index];
    if (interval !== null && interval !== undefined) clearInterval(interval);
    intervals[index] = on ? setInterval(() => { if (tick(index)) wake(); }, timer.ms) : null;
}

/** Every timer stops (the program's end). */
export function stopAll() {
    enabled.forEach((on, index) => { if (on) setTimer(index, false); });
}

onInput(wake);
