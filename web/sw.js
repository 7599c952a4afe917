// The service worker that keeps the site for offline play. The build puts
// this file into the site as sw.js after two declarations of its own:
//   const VERSION = "...";  a hash of every file of the site, so a new build
//                           is a new worker and a new cache
//   const FILES = [...];    those files, relative to this one
// The first visit keeps them all in one cache; later visits are answered
// from it, the network only for what it lacks. A new build's worker fills
// its own cache, takes over at once and deletes the caches of the builds
// before it (of this folder only: other folders of the host are other sites).

const PREFIX = "kestrel-mazes " + self.registration.scope + " ";
const CACHE = PREFIX + VERSION;

self.addEventListener("install", event => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        // Checked with the server, never taken from the HTTP cache unasked:
        // this build's files, not an older one's.
        await cache.addAll(FILES.map(file => new Request(file, {cache: "no-cache"})));
        await self.skipWaiting();
    })());
});

self.addEventListener("activate", event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
        await self.clients.claim();
    })());
});

self.addEventListener("fetch", event => {
    const request = event.request;
    if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) return;
    event.respondWith(answer(request));
});

async function answer(request) {
    // The page itself, under whatever query (?clock=...), is index.html.
    const url = new URL(request.url);
    url.search = url.hash = "";
    const key = url.href === self.registration.scope ? url.href + "index.html" : url.href;
    const kept = await caches.match(key, {cacheName: CACHE, ignoreVary: true});
    if (!kept) return fetch(request);
    const range = request.headers.get("Range");
    return range ? part(kept, range) : kept;
}

// A byte range of a kept file (a media element that seeks asks for them).
async function part(response, range) {
    const body = await response.blob();
    const size = body.size;
    const match = /^bytes=(\d*)-(\d*)$/.exec(range.trim());
    let start = -1, end = size - 1;
    if (match && match[1]) {
        start = Number(match[1]);
        if (match[2]) end = Math.min(Number(match[2]), size - 1);
    } else if (match && match[2]) {
        start = Math.max(0, size - Number(match[2]));  // the last N bytes
    }
    if (start < 0 || start > end)
        return new Response(null, {status: 416, headers: {"Content-Range": `bytes */${size}`}});
    return new Response(body.slice(start, end + 1), {
        status: 206,
        headers: {
            "Content-Type": response.headers.get("Content-Type") || "",
            "Content-Range": `bytes ${start}-${end}/${size}`,
            "Content-Length": String(end - start + 1),
        },
    });
}
