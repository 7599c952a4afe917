// The main window's menu bar: a menu opens on a click or on Alt and its
// access letter, and closes when an item is chosen, a click lands elsewhere
// or Escape is pressed. In an open menu the arrows move along the items and
// across the menus, Enter or an item's access letter chooses; the game sees
// none of those keys. An item gives its command to the game.

import {game, input} from "./game.js";
import {accessLetter, captionNodes, mainEnabled, mainHasKeys} from "./windows.js";

const bar = /** @type {HTMLElement} */ (document.getElementById("menubar"));
/** @param {Element} menu */
const rows = menu => /** @type {HTMLElement[]} */ ([...menu.querySelectorAll(".item")]);
const menus = () => /** @type {HTMLElement[]} */ ([...bar.querySelectorAll(".menu")]);
const openMenu = () => /** @type {HTMLElement | null} */ (bar.querySelector(".menu.open"));

export function closeMenus() {
    for (const m of menus()) {
        m.classList.remove("open");
        m.querySelectorAll(".item.active").forEach(i => i.classList.remove("active"));
    }
}
/** @param {HTMLElement} menu */
function open(menu) {
    closeMenus();
    menu.classList.add("open");
    rows(menu)[0].classList.add("active");
}
/**
 * Along a list, round from either end.
 * @template T
 * @param {T[]} all
 * @param {number} at
 * @param {number} step
 * @returns {T}
 */
function along(all, at, step) {
    return all[(at + step + all.length) % all.length];
}
/** @param {HTMLElement} menu @param {number} step */
function moveActive(menu, step) {
    const all = rows(menu), at = all.findIndex(i => i.classList.contains("active"));
    all.forEach(i => i.classList.remove("active"));
    along(all, at, step).classList.add("active");
}
/** @param {HTMLElement | null} row */
function choose(row) {
    closeMenus();
    if (row) input(core => core._km_command(Number(row.dataset.command)));
}

/**
 * A key for the menus: whether they took it. They take keys only while the
 * main window holds the keyboard and takes it; otherwise an open menu closes.
 * @param {KeyboardEvent} event
 */
export function menuKey(event) {
    const menu = openMenu();
    if (!mainHasKeys()) {
        if (menu) closeMenus();
        return false;
    }
    const letter = event.key.length === 1 ? event.key.toLowerCase() : "";
    const all = menus();
    /** @param {string} l */
    const menuOf = l => all.find(m => m.dataset.letter === l);
    if (!menu) {
        const target = event.altKey && !event.ctrlKey && letter && menuOf(letter);
        if (!target) return false;
        open(target);
    } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        moveActive(menu, event.key === "ArrowDown" ? 1 : -1);
    } else if (event.key === "ArrowLeft" || event.key === "ArrowRight") {
        open(along(all, all.indexOf(menu), event.key === "ArrowRight" ? 1 : -1));
    } else if (event.key === "Enter") {
        choose(menu.querySelector(".item.active"));
    } else if (event.key === "Escape") {
        closeMenus();
    } else {
        const row = letter && rows(menu).find(i => i.dataset.letter === letter);
        const other = event.altKey && letter && menuOf(letter);
        if (row) choose(row);
        else if (other) open(other);
    }
    return true;
}

/**
 * @param {number} command
 * @param {boolean | number} checked
 */
export function setChecked(command, checked) {
    const item = bar.querySelector(`[data-command="${Number(command)}"]`);
    if (item) item.classList.toggle("checked", !!checked);
}

/** The check marks as the game has its switches. */
export function showSwitches() {
    const core = game.core;
    if (!core) return;
    bar.querySelectorAll(".item.checkable").forEach(item => {
        const command = Number(/** @type {HTMLElement} */ (item).dataset.command);
        setChecked(command, core._km_checked(command));
    });
}

/** The menu bar from the table. */
export function buildMenuBar() {
    const table = game.table;
    if (!table) return;
    for (const menu of table.menus) {
        const element = document.createElement("div");
        element.className = "menu";
        element.dataset.name = menu.name;
        element.dataset.letter = accessLetter(menu.caption);
        const caption = captionNodes(document.createElement("span"), menu.caption);
        caption.className = "caption";
        caption.addEventListener("click", event => {
            event.stopPropagation();
            const opening = !element.classList.contains("open");
            closeMenus();
            if (opening && !game.boxUp && mainEnabled()) element.classList.add("open");
        });
        const items = document.createElement("div");
        items.className = "items";
        for (const item of menu.items) {
            if (item.command === null) {
                const separator = document.createElement("hr");
                separator.dataset.name = item.name;
                items.append(separator);
                continue;
            }
            const row = document.createElement("div");
            row.className = "item";
            row.dataset.name = item.name;
            row.dataset.command = String(item.command);
            row.dataset.letter = accessLetter(item.caption);
            if (item.checkable) row.classList.add("checkable");
            const check = document.createElement("span");
            check.className = "check";
            const shortcut = document.createElement("span");
            shortcut.className = "shortcut";
            shortcut.textContent = item.shortcut ?? "";
            row.append(check, captionNodes(document.createElement("span"), item.caption), shortcut);
            row.addEventListener("click", event => {
                event.stopPropagation();
                choose(row);
            });
            items.append(row);
        }
        element.append(caption, items);
        bar.append(element);
    }
    addEventListener("pointerdown", event => {
        if (!bar.contains(/** @type {Node} */ (event.target))) closeMenus();
    });
}
