// The page fits the browser window by whole factors, so that every pixel
// stays crisp; the touch controls lie beside the main window (below it on a
// screen taller than wide).

import {touchPad} from "./controls.js";
import {windows} from "./windows.js";

const screen = /** @type {HTMLElement} */ (document.getElementById("screen"));
/** The scale the page is drawn at (tests read it). */
export const fitted = {scale: 1};

/**
 * The extent of what the page shows, the controls with the main window.
 * @param {HTMLElement} main @param {number} width @param {number} height
 */
function around(main, width, height) {
    if (touchPad.hidden) return [width, height];
    const below = innerHeight > innerWidth;
    touchPad.classList.toggle("below", below);
    const gap = main.offsetLeft;
    touchPad.style.left = (below ? main.offsetLeft : main.offsetLeft + main.offsetWidth + gap) + "px";
    touchPad.style.top = (below ? main.offsetTop + main.offsetHeight + gap : main.offsetTop) + "px";
    return [Math.max(width, touchPad.offsetLeft + touchPad.offsetWidth + gap),
            Math.max(height, touchPad.offsetTop + touchPad.offsetHeight + gap)];
}

export function fit() {
    const main = windows[0];
    const [width, height] = around(main, main.offsetLeft * 2 + main.offsetWidth, main.offsetTop * 2 + main.offsetHeight);
    const scale = Math.max(1, Math.floor(Math.min(innerWidth / width, innerHeight / height)));
    screen.style.transform = `scale(${scale})`;
    fitted.scale = scale;
}

export function listen() {
    addEventListener("resize", fit);
    fit();
}
