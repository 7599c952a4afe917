// The main window's client area: the playfield's canvas, the hero over it
// and the status bar's panels, drawn as the game tells.

import {input} from "./game.js";

const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById("playfield"));
const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext("2d"));
const heroCanvas = /** @type {HTMLCanvasElement} */ (document.getElementById("hero"));
const panels = /** @type {HTMLElement[]} */ ([...document.querySelectorAll("#statusbar > span")]);
const panelTexts = panels.map(panel => panel.appendChild(document.createElement("span")));

/** @type {() => void} */
let firstDrawn;
// Settled after the frame that first shows the labyrinth (the paint that
// follows the first drawing of the playfield), and marked for the benchmark
// (bench/web).
export const firstPaint = new Promise(resolve => { firstDrawn = () => resolve(undefined); });
firstPaint.then(() => performance.mark("km-first-playfield"));
let drawn = false;

/**
 * The playfield's pixels changed in the rectangle (x, y, w, h): only those
 * are copied, a tile at a time as a labyrinth is laid out.
 * @param {Uint8Array} bytes the whole picture, RGBA by rows
 * @param {number} width @param {number} height
 * @param {number} x @param {number} y @param {number} w @param {number} h
 */
export function drawPlayfield(bytes, width, height, x, y, w, h) {
    if (w <= 0 || h <= 0) return;
    const part = new Uint8ClampedArray(w * h * 4);
    for (let row = 0; row < h; ++row) {
        const from = ((y + row) * width + x) * 4;
        part.set(bytes.subarray(from, from + w * 4), row * w * 4);
    }
    context.putImageData(new ImageData(part, w, h), x, y);
    if (!drawn) {
        drawn = true;
        requestAnimationFrame(() => setTimeout(firstDrawn));
    }
}

/**
 * @param {number} left @param {number} top
 * @param {boolean | number} visible
 */
export function moveHero(left, top, visible) {
    heroCanvas.style.left = left + "px";
    heroCanvas.style.top = top + "px";
    heroCanvas.hidden = !visible;
}

/** @param {Uint8Array} rgba the hero's picture, 16 x 16 */
export function heroPicture(rgba) {
    const g = /** @type {CanvasRenderingContext2D} */ (heroCanvas.getContext("2d"));
    g.putImageData(new ImageData(new Uint8ClampedArray(rgba), 16, 16), 0, 0);
}

/** @param {number} index @param {string} text */
export function setPanel(index, text) {
    if (panelTexts[index]) panelTexts[index].textContent = text;
}

/**
 * The status bar's panels side by side at the table's widths, the last
 * taking the rest of the bar; each one's sunken frame leaves two pixels
 * above it and to its right, as the desktop's does.
 * @param {{width: number, centre: boolean}[]} table
 * @param {number} barWidth
 */
export function placePanels(table, barWidth) {
    let left = 0;
    table.forEach((panel, i) => {
        const width = panel.width || barWidth - left;
        Object.assign(panels[i].style, {left: `${left}px`, width: `${width - 2}px`,
                                        textAlign: panel.centre ? "center" : "left"});
        left += width;
    });
}

/**
 * A message in the playfield while the game is not there yet; "" leaves it
 * black. In the browser's own face: the game's faces come after the game.
 */
export function showNotice(/** @type {string} */ text) {
    context.fillStyle = "#000";
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (!text) return;
    context.fillStyle = "#fff";
    context.font = "16px sans-serif";
    context.textAlign = "center";
    context.fillText(text, canvas.width / 2, canvas.height / 2);
}

/** A click on the client area goes to the game, in the window's own pixels. */
export function listen() {
    const client = /** @type {HTMLElement} */ (document.getElementById("client"));
    client.addEventListener("pointerdown", event => {
        const r = client.getBoundingClientRect();
        const scale = r.width / client.offsetWidth;
        input(core => core._km_click(Math.floor((event.clientX - r.left) / scale),
                                     Math.floor((event.clientY - r.top) / scale)));
    });
}

export {canvas};
