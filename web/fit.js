// The page fits what the browser shows, crisp on every screen. The scale is
// chosen in device pixels: each of the game's pixels a whole block of them,
// the main window and the touch controls centred with the playfield's corner
// on a whole device pixel. Where whole blocks would leave the game small
// (under WHOLE_ENOUGH of what fits, as one device pixel a game pixel on a
// phone where 1.8 would fit), the page takes the largest scale in sixteenths
// that fits instead: every cell of the labyrinth is then a whole square of
// device pixels, and the canvases, drawn nearest-neighbour, blend no colours.
// The touch controls lie beside the main window or below it, whichever lets
// the game be larger. Secondary windows are kept within what the page shows.

import {touchPad} from "./controls.js";
import {onShown, windows} from "./windows.js";

const screen = /** @type {HTMLElement} */ (document.getElementById("screen"));
const client = /** @type {HTMLElement} */ (document.getElementById("client"));
const playfield = /** @type {HTMLElement} */ (document.getElementById("playfield"));
const WHOLE_ENOUGH = 0.6;
const CELL = 16;  // the labyrinth's cells: a scale in sixteenths keeps each whole
const GAP = 8;  // between the main window and the touch controls, in the game's pixels

/**
 * The scale the page is drawn at (CSS pixels a game pixel; tests read it)
 * and where the game's origin lies, in CSS pixels from the window's corner.
 */
export const fitted = {scale: 1, left: 0, top: 0};

/**
 * What the browser shows, in CSS pixels from the corner of the window's
 * layout (where #screen, fixed, has its origin), and its pinch zoom.
 */
function viewport() {
    const v = window.visualViewport;
    return v ? {left: v.offsetLeft, top: v.offsetTop, width: v.width, height: v.height, zoom: v.scale}
             : {left: 0, top: 0, width: innerWidth, height: innerHeight, zoom: 1};
}

/**
 * Lays the touch controls out beside the main window or below it; the extent
 * of both in the game's pixels.
 * @param {boolean} below
 */
function arrange(below) {
    const main = windows[0];
    const [mainWidth, mainHeight] = [main.offsetWidth, main.offsetHeight];
    if (touchPad.hidden) return [mainWidth, mainHeight];
    touchPad.classList.toggle("below", below);
    const [width, height] = [touchPad.offsetWidth, touchPad.offsetHeight];
    const left = below ? Math.max(0, Math.round((mainWidth - width) / 2)) : mainWidth + GAP;
    const top = below ? mainHeight + GAP : Math.max(0, Math.round((mainHeight - height) / 2));
    touchPad.style.left = left + "px";
    touchPad.style.top = top + "px";
    return [Math.max(mainWidth, left + width), Math.max(mainHeight, top + height)];
}

/** @param {{width: number, height: number}} view @param {number[]} extent */
const room = (view, [width, height]) => Math.min(view.width / width, view.height / height);

export function fit() {
    const main = windows[0];
    if (!main.offsetWidth) return;  // the program has ended
    const view = viewport();
    let extent = arrange(false);
    if (!touchPad.hidden) {
        const below = arrange(true);
        extent = room(view, below) > room(view, extent) ? below : arrange(false);
    }
    const ratio = devicePixelRatio * view.zoom;  // device pixels a CSS pixel
    const fits = room(view, extent) * ratio;  // device pixels a game pixel
    let pixels = Math.floor(fits);
    if (pixels < WHOLE_ENOUGH * fits) pixels = Math.max(1, Math.floor(fits * CELL)) / CELL;
    // Centred, in device pixels from the view's corner, then moved by less
    // than one so that the playfield's corner lies on a whole one (with
    // whole blocks, so does every game pixel).
    const fieldX = (main.clientLeft + client.offsetLeft + playfield.offsetLeft) * pixels;
    const fieldY = (main.clientTop + client.offsetTop + playfield.offsetTop) * pixels;
    const x = Math.round((view.width * ratio - extent[0] * pixels) / 2 + fieldX) - fieldX;
    const y = Math.round((view.height * ratio - extent[1] * pixels) / 2 + fieldY) - fieldY;
    fitted.scale = pixels / ratio;
    fitted.left = view.left + x / ratio;
    fitted.top = view.top + y / ratio;
    screen.style.transform = `translate(${fitted.left}px, ${fitted.top}px) scale(${fitted.scale})`;
    windows.forEach((w, index) => { if (index > 0 && !w.hidden) place(w, w.offsetLeft, w.offsetTop); });
}

/**
 * Places a secondary window at (left, top) in the game's pixels, moved as
 * little as keeps it within what the browser shows. One larger than that
 * keeps its title bar and close box (top right) in view; dragged, it may
 * move as far as shows its other edge.
 * @param {HTMLElement} w
 * @param {number} left
 * @param {number} top
 * @param {boolean} [dragged]
 */
export function place(w, left, top, dragged = false) {
    const view = viewport(), scale = fitted.scale;
    /**
     * Whole game pixels from `start` to the far edge in view; too large, the
     * far edge (right) or the start (top) in view unless dragged.
     * @param {number} at @param {number} size @param {number} start @param {number} length
     * @param {boolean} farEdge
     */
    const within = (at, size, start, length, farEdge) => {
        const first = Math.ceil(start), last = Math.floor(start + length - size);
        if (last >= first) return Math.min(Math.max(Math.round(at), first), last);
        if (dragged) return Math.min(Math.max(Math.round(at), last), first);
        return farEdge ? last : first;
    };
    w.style.left = within(left, w.offsetWidth, (view.left - fitted.left) / scale, view.width / scale, true) + "px";
    w.style.top = within(top, w.offsetHeight, (view.top - fitted.top) / scale, view.height / scale, false) + "px";
}

// A change of the device pixel ratio (the browser's zoom, another screen).
function watchRatio() {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener("change", () => {
        watchRatio();
        fit();
    }, {once: true});
}

export function listen() {
    addEventListener("resize", fit);
    // A pinch zoom, and its panning: the game stays in view.
    window.visualViewport?.addEventListener("resize", fit);
    window.visualViewport?.addEventListener("scroll", fit);
    watchRatio();
    onShown(w => place(w, w.offsetLeft, w.offsetTop));
    fit();
}
