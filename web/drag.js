// A secondary window moves by its title bar, as on a window system: the mouse
// or a finger drags it (the title bar captures the pointer) and it stays
// within what the browser shows (fit.js). A press on the close box is no
// drag. The game hears of a drag only the press, which is the click on a
// window that gives it the keyboard (windows.js).

import {fitted, place} from "./fit.js";

/** @param {PointerEvent} event */
function press(event) {
    const target = event.target;
    if (!event.isPrimary || event.button !== 0 || !(target instanceof Element) || target.closest(".close")) return;
    const title = /** @type {HTMLElement | null} */ (target.closest(".window:not(#Form1) > .title"));
    const w = title?.parentElement;
    if (!title || !w) return;
    event.preventDefault();  // neither a selection nor a scroll begins
    const [left, top, x, y] = [w.offsetLeft, w.offsetTop, event.clientX, event.clientY];
    /** @param {PointerEvent} move */
    const drag = move => {
        if (move.pointerId !== event.pointerId) return;
        place(w, left + (move.clientX - x) / fitted.scale, top + (move.clientY - y) / fitted.scale, true);
    };
    const end = () => {
        title.removeEventListener("pointermove", drag);
        title.removeEventListener("lostpointercapture", end);
    };
    title.addEventListener("pointermove", drag);
    title.addEventListener("lostpointercapture", end);
    title.setPointerCapture(event.pointerId);
}

export function listen() {
    document.addEventListener("pointerdown", press);
}
