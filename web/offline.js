// Makes the site installable and playable offline: a service worker beside
// this module keeps every file of the build after the first visit (sw.js).
// The scope is the folder the site is served from, whatever the host.

export function registerOffline() {
    // Service workers need a secure context (https or localhost) and are
    // never there for a page opened from a file.
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    const folder = new URL("./", import.meta.url).href;
    const register = () => {
        navigator.serviceWorker.register(folder + "sw.js", {scope: folder})
            .catch(error => console.warn("The game is not kept for offline play:", error));
    };
    // After the page has loaded: the worker's first copy of the site must not
    // hold up the game's own downloads.
    if (document.readyState === "complete") register();
    else window.addEventListener("load", register, {once: true});
}
