// The windows, built from the game's layout table (km_layout) once the core
// runs: every secondary window with its controls; the main window's client
// area is in the page itself. The game says which are up, which is enabled
// and where the focus is; a click here goes to the game.

import {game, input, run} from "./game.js";

/** @typedef {import("./game.js").Control} Control */
/** @typedef {import("./game.js").WindowLayout} WindowLayout */
/** @typedef {import("./game.js").Font} Font */
/** @typedef {import("./game.js").Stroke} Stroke */

/** @type {HTMLElement[]} the windows by the game's number, the main one first */
export const windows = [/** @type {HTMLElement} */ (document.getElementById("Form1"))];
/** @type {boolean[]} by window: whether it stays on top of the others */
const onTop = [false];
// The windows up, the one in front last.
/** @type {number[]} */
const shownOrder = [];
// Told when a window shows (the page keeps it in view).
/** @type {((element: HTMLElement) => void)[]} */
const shownListeners = [];
/** @param {(element: HTMLElement) => void} listener */
export function onShown(listener) {
    shownListeners.push(listener);
}

// The faces the windows ask for by the table's names, each with the faces
// that stand in where the browser lacks it (index.html's @font-face rules).
// Only outline faces: the bitmap MS Sans Serif and Fixedsys draw as nothing.
/** @type {Object<string, string>} */
const FACES = {
    msSansSerif: '"Microsoft Sans Serif", Tahoma, sans-serif',
    tahoma: "Tahoma, sans-serif",
    fixedsys: '"Fixedsys Excelsior", Cousine, monospace',
    timesNewRoman: '"Times New Roman", Tinos, serif',
    comicSans: '"Comic Sans MS", "Comic Neue", cursive',
};
/** @param {number[]} c */
const rgb = c => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;
/** @param {Font} f */
export const cssFont = f => `${f.bold ? "bold " : ""}${f.pixels}px ${FACES[f.face]}`;

/**
 * A caption with its access letter underlined ("&&" is an ampersand).
 * @param {HTMLElement} element
 * @param {string} caption
 */
export function captionNodes(element, caption) {
    for (let i = 0; i < caption.length; ++i) {
        if (caption[i] === "&" && i + 1 < caption.length) {
            ++i;
            if (caption[i] !== "&") {
                const u = document.createElement("u");
                u.textContent = caption[i];
                element.append(u);
                continue;
            }
        }
        element.append(caption[i]);
    }
    return element;
}

/**
 * A caption's access letter, lower case ("&Game": "g"); none: "".
 * @param {string} caption
 */
export function accessLetter(caption) {
    const plain = caption.replace(/&&/g, "");
    const at = plain.indexOf("&");
    return at < 0 || at + 1 >= plain.length ? "" : plain[at + 1].toLowerCase();
}

// A picture's pixels on a canvas of its own size; transparent: its
// bottom-left pixel's colour left out. The canvases are filled once the
// labyrinth is on the screen, or as a window first shows if that is sooner
// (fillPictures).
/** @type {(() => void)[]} */
const unfilled = [];
/** @param {number} picture @param {boolean} transparent */
function pictureCanvas(picture, transparent) {
    const canvas = document.createElement("canvas");
    unfilled.push(() => fillPicture(canvas, picture, transparent));
    return canvas;
}
export function fillPictures() {
    for (const fill of unfilled.splice(0)) fill();
}
/** @param {HTMLCanvasElement} canvas @param {number} picture @param {boolean} transparent */
function fillPicture(canvas, picture, transparent) {
    const core = game.core;
    if (!core) return;
    const width = core._km_picture_width(picture), height = core._km_picture_height(picture);
    canvas.width = width;
    canvas.height = height;
    if (!width || !height) return;
    const at = core._km_picture(picture);
    const rgba = new Uint8ClampedArray(core.HEAPU8.subarray(at, at + width * height * 4));
    if (transparent) {
        const k = (height - 1) * width * 4;
        const key = [rgba[k], rgba[k + 1], rgba[k + 2]];
        for (let i = 0; i < rgba.length; i += 4)
            if (rgba[i] === key[0] && rgba[i + 1] === key[1] && rgba[i + 2] === key[2]) rgba[i + 3] = 0;
    }
    /** @type {CanvasRenderingContext2D} */ (canvas.getContext("2d")).putImageData(new ImageData(rgba, width, height), 0, 0);
}

// A stock button's glyph, drawn from its strokes (the layout table's) at
// GLYPH_DETAIL pixels a unit, so that it stays smooth when scaled.
const GLYPH_SIZE = 16, GLYPH_DETAIL = 4;
/** @param {Stroke[]} strokes */
function glyphCanvas(strokes) {
    const canvas = document.createElement("canvas");
    canvas.className = "glyph";
    canvas.width = canvas.height = GLYPH_SIZE * GLYPH_DETAIL;
    const g = /** @type {CanvasRenderingContext2D} */ (canvas.getContext("2d"));
    g.scale(GLYPH_DETAIL, GLYPH_DETAIL);
    for (const stroke of strokes) {
        g.strokeStyle = rgb(stroke.colour);
        g.lineWidth = stroke.width;
        g.lineCap = stroke.round ? "round" : "square";
        g.lineJoin = stroke.round ? "round" : "bevel";
        g.beginPath();
        const [[x0, y0], [x1, y1]] = stroke.points;
        if (stroke.ellipse) {
            g.ellipse((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 0, 0, 2 * Math.PI);
        } else {
            stroke.points.forEach(([x, y], i) => i ? g.lineTo(x, y) : g.moveTo(x, y));
        }
        g.stroke();
    }
    return canvas;
}

const BUTTONS = new Set(["pushButton", "noButton", "yesButton"]);
const PICTURES = new Set(["picture", "transparentPicture", "stretchedPicture"]);
/** @type {Object<string, string>} */
const FRAMES = {etchedFrame: "etched", raisedFrame: "raised", sunkenBox: "sunken"};

/**
 * @param {Control} c
 * @param {number} index the window's number
 * @param {WindowLayout} window
 */
function control(c, index, window) {
    /** @type {HTMLElement} */
    let element;
    if (BUTTONS.has(c.kind)) {
        const button = document.createElement("button");
        if (c.glyph.length) button.append(glyphCanvas(c.glyph));
        button.append(captionNodes(document.createElement("span"), c.text));
        button.disabled = !c.enabled;
        button.classList.toggle("default", c.isDefault);
        const number = window.buttons.indexOf(c.name);
        // As a mouse gives a button the focus, and then presses it.
        button.addEventListener("pointerdown", () => input(core => core._km_focus(index, number)));
        button.addEventListener("click", () => input(core => core._km_press(index, number)));
        element = button;
    } else if (PICTURES.has(c.kind)) {
        element = pictureCanvas(c.picture, c.kind === "transparentPicture");
        if (c.kind !== "stretchedPicture") {
            // At its own size, in its box.
            const inner = element;
            element = document.createElement("div");
            element.append(inner);
            element.style.overflow = "hidden";
        }
    } else if (FRAMES[c.kind]) {
        element = document.createElement("div");
        element.className = FRAMES[c.kind];
    } else {  // the texts
        element = document.createElement("div");
        element.className = "text";
        element.textContent = c.text;
        if (c.kind === "label") {
            const background = c.background || window.background;
            element.style.background = background ? rgb(background) : "var(--face)";
        }
        if (c.textColour) element.style.color = rgb(c.textColour);
    }
    element.classList.add("control");
    element.dataset.name = c.name;
    if (c.hint) element.title = c.hint;
    element.style.font = cssFont(c.font);
    const [left, top, width, height] = c.box;
    Object.assign(element.style, {left: left + "px", top: top + "px", width: width + "px", height: height + "px"});
    return element;
}

/**
 * A close box that asks the game to close the window.
 * @param {number} index
 */
function closeBox(index) {
    const close = document.createElement("button");
    close.className = "close";
    close.textContent = "x";
    close.setAttribute("aria-label", "Close");
    close.addEventListener("click", () => input(core => core._km_close(index)));
    return close;
}

/** @param {WindowLayout} w @param {number} index */
function buildWindow(w, index) {
    const element = document.createElement("div");
    element.className = "window";
    element.id = w.name;
    element.hidden = true;
    const title = document.createElement("div");
    title.className = "title";
    if (w.frame === "tool") title.classList.add("tool");
    const caption = document.createElement("span");
    caption.textContent = w.caption;
    title.append(caption);
    if (w.frame === "tool") title.append(closeBox(index));
    const client = document.createElement("div");
    client.className = "client";
    client.style.width = w.client[0] + "px";
    client.style.height = w.client[1] + "px";
    if (w.background) client.style.background = rgb(w.background);
    if (w.text) client.style.color = rgb(w.text);
    w.controls.forEach(c => client.append(control(c, index, w)));
    element.append(title, client);
    return element;
}

/** The secondary windows from the table, and the main window's close box. */
export function buildWindows() {
    const table = game.table;
    if (!table) return;
    const screen = /** @type {HTMLElement} */ (document.getElementById("screen"));
    table.windows.forEach((w, index) => {
        if (index === 0) return;
        windows[index] = buildWindow(w, index);
        onTop[index] = w.staysOnTop;
        screen.insertBefore(windows[index], document.getElementById("box"));
    });
    // A click on a window gives it the keyboard; the main window takes none
    // while it is disabled.
    windows.forEach((w, index) => w.addEventListener("pointerdown", () => {
        if (index > 0 || mainEnabled()) input(core => core._km_activate(index));
    }));
    // The main window's close box asks the game, which answers with its question.
    const title = /** @type {HTMLElement} */ (windows[0].querySelector(".title"));
    title.append(closeBox(0));
}

export const mainEnabled = () => !windows[0].classList.contains("disabled");

/**
 * @param {number} index
 * @param {boolean | number} shown
 */
export function showWindow(index, shown) {
    const w = windows[index];
    if (!w) return;
    if (shown) fillPictures();
    if (shown && index > 0 && w.hidden) {
        // Over the middle of the main window (then kept in view: fit.js).
        const main = windows[0];
        w.hidden = false;
        w.style.left = Math.round(main.offsetLeft + (main.offsetWidth - w.offsetWidth) / 2) + "px";
        w.style.top = Math.round(main.offsetTop + (main.offsetHeight - w.offsetHeight) / 2) + "px";
        shownListeners.forEach(listener => listener(w));
    }
    w.hidden = !shown;
    const at = shownOrder.indexOf(index);
    if (at >= 0) shownOrder.splice(at, 1);
    if (shown) shownOrder.push(index);
    // Those that stay on top lie over every other, as on the desktop.
    shownOrder.forEach((w, i) => { windows[w].style.zIndex = String((onTop[w] ? 30 : 10) + i); });
}

/** @param {boolean | number} enabled */
export function setMainEnabled(enabled) {
    windows[0].classList.toggle("disabled", !enabled);
}

/** @param {number} index @param {number} button */
export function focusButton(index, button) {
    const w = windows[index], names = game.table ? game.table.windows[index].buttons : [];
    if (!w) return;
    w.querySelectorAll("button.control").forEach(b =>
        b.classList.toggle("focused", /** @type {HTMLElement} */ (b).dataset.name === names[button]));
}

// --- The message box: modal, as on the desktop: while it is up the menus,
// buttons, close boxes and keys wait for its OK, and the timers run on.
const box = /** @type {HTMLElement} */ (document.getElementById("box"));
/** @type {(() => void)[]} */
const boxClosedListeners = [];
/** @param {() => void} listener */
export function onBoxClosed(listener) {
    boxClosedListeners.push(listener);
}

/** @param {boolean | number} error @param {string} text */
export function showBox(error, text) {
    /** @type {HTMLElement} */ (box.querySelector("p")).textContent = text;
    box.classList.toggle("error", !!error);
    box.hidden = false;
    game.boxUp = true;
}
export function closeMessageBox() {
    if (!game.boxUp) return;
    box.hidden = true;
    game.boxUp = false;
    boxClosedListeners.forEach(listener => listener());
}
/** @type {HTMLElement} */ (box.querySelector("button")).addEventListener("click", closeMessageBox);

/** The program's end: every window goes, and the page says so. */
export function end() {
    windows.forEach(w => { w.hidden = true; });
    /** @type {HTMLElement} */ (document.getElementById("touchpad")).hidden = true;
    /** @type {HTMLElement} */ (document.getElementById("ended")).hidden = false;
}

/** Whether the main window holds the keyboard and takes it now. */
export function mainHasKeys() {
    let main = false;
    run(core => { main = core._km_keyboard_window() === 0; });
    return main && mainEnabled() && !game.boxUp;
}
