// The page's habits as a window system's, not a document's: the game's texts
// do not select (index.html's user-select), no browser context menu opens
// over it, a reload or close asks first while a game is under way, and on a
// touch screen the small targets take a finger (index.html sizes their hit
// areas from --page-scale, kept here).

import {game, onInput} from "./game.js";

// A game is under way from the player's first input the game took until the
// program's end.
let underWay = false;

/** @param {BeforeUnloadEvent} event */
function beforeUnload(event) {
    if (!underWay || game.ended) return;
    event.preventDefault();
    event.returnValue = "";  // what older browsers look for to ask
}

// The hit areas are drawn in the page's pixels, which the page scales: the
// scale the main window is drawn at, kept as a CSS variable.
function keepScale() {
    const main = document.getElementById("Form1");
    if (!main || !main.offsetWidth) return;
    const scale = main.getBoundingClientRect().width / main.offsetWidth;
    if (scale > 0) document.documentElement.style.setProperty("--page-scale", String(scale));
}

export function listen() {
    onInput(() => { underWay = true; });
    addEventListener("beforeunload", beforeUnload);
    document.addEventListener("contextmenu", event => event.preventDefault());
    // The page's scale changes with the browser window, zoom or the touch
    // controls, always by a new transform.
    const observer = new MutationObserver(keepScale);
    for (const id of ["screen", "Form1"]) {
        const element = document.getElementById(id);
        if (element) observer.observe(element, {attributes: true, attributeFilter: ["style", "class"]});
    }
    addEventListener("resize", () => requestAnimationFrame(keepScale));
    keepScale();
}
