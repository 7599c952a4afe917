#!/usr/bin/env python3
"""The browser edition's figures, each against a yardstick page in the same
Chromium: the page's weight; the time from navigation to its first painted
playfield, against a page that paints an empty canvas (empty_canvas.html);
and what all of Chromium's processes spend while the page sits idle, without
a gesture (its audio suspended) against the empty canvas, and with its music
playing against a page that only loops the same Ogg piece (ogg_loop.html).

    page_bench.py [--runs N] [--idle S] [--idle-runs N] [--breakdown N] [--quick] [SITE]

SITE is the built site folder (build-web/site). The pages are served by
web/serve.py from one folder, so from the same origin.

First paint: each page a fresh navigation with the browser's cache and the
service worker bypassed (every run a first visit), once the page before has
stopped working, the two opened alternately. Each marks its first
paint (performance.mark("km-first-playfield")) after the frame that shows
it; the time is the mark's, from the navigation's start.

Idle: the CPU time (user and system) of every process the browser is made
of (every descendant of the driver that started it), read from /proc over S
seconds (20), from 23 s after the page is ready (the game's sounds all
decoded, the yardstick's piece playing): the game stops listening for
gamepads once left alone for 20 s (Chromium polls the devices while a page
listens), so the rows read the page as it sits while nothing happens. The page and its yardstick are
opened alternately in one browser: one where audio waits for a gesture for
the rows without one, one that lets it start for the rows with music; each
browser opens the game once first, not counted (its own start-up, and the
service worker's first copy of the site). Each page in a new tab, the tab
before closed (a page left by a navigation may stay in the back-forward
cache, its audio with it).

--breakdown N: N more first visits of each page with the steps before
the first paint marked (the files' timings, the paints, and in the game the
WebAssembly compile, the core's start, its drawing), their medians printed;
the hooks that mark them are not in the runs above.

Prints medians and their ratios beside their goals; a benchmark, so nothing
it measures fails it. --quick: one run of each, 2 s idle, to see that it
works.
"""
import argparse
import gzip
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from harness import Server, chromium  # noqa: E402

EMPTY = "empty_canvas.html"
OGG_LOOP = "ogg_loop.html"
REFERENCES = (EMPTY, OGG_LOOP)
MARK = "km-first-playfield"
CLOCK = 12 * 3600 * 1000  # a fixed labyrinth: every run draws the same one
GAME = "?clock=%d" % CLOCK
CODE = (".html", ".js", ".wasm")
KB = 1000
TICK = os.sysconf("SC_CLK_TCK")

# What the bench reads of the pages (window.kestrel is the game page's test
# face, window.loop the Ogg page's).
EMPTY_READY = "return performance.getEntriesByName('%s').length > 0" % MARK
GAME_READY = ("return !!window.kestrel && (kestrel.error ? 'failed: ' + kestrel.error"
              " : !!kestrel.soundsLoaded)")
# [audio state, the music's file or null, whether it plays]
GAME_SOUND = ("const m = kestrel.players && kestrel.players.music;"
              "return [kestrel.audio ? kestrel.audio.state : 'none',"
              " m && m.sound ? m.sound.file : null, !!(m && m.playing())]")
LOOP_READY = ("return window.loop.error ? 'failed: ' + loop.error"
              " : loop.playing && loop.audio.state === 'running'")


def gzipped(path):
    """The file's size gzipped at level 9 (Python's gzip, as a server that
    compresses ahead would send it)."""
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), compresslevel=9, mtime=0))


def weight(site):
    """(code, rest): (name, size, gzipped size) of the HTML, JS and .wasm
    files, and of everything else (sounds, fonts, the sounds' list)."""
    code, rest = [], []
    for folder, _, files in os.walk(site):
        for name in sorted(files):
            if name.endswith(".gz"):
                continue  # the same files compressed ahead, for static hosts
            path = os.path.join(folder, name)
            entry = (os.path.relpath(path, site), os.path.getsize(path), gzipped(path))
            (code if name.endswith(CODE) else rest).append(entry)
    return sorted(code), sorted(rest)


def wait_until(browser, script, seconds, what):
    """Runs script until it returns true; a string starting "failed" ends it."""
    deadline = time.monotonic() + seconds
    while True:
        value = browser.execute_script(script)
        if isinstance(value, str) and value.startswith("failed"):
            raise RuntimeError("%s: %s" % (what, value))
        if value:
            return value
        if time.monotonic() > deadline:
            raise RuntimeError("%s: not ready within %d s" % (what, seconds))
        time.sleep(0.05)


def first_paint(browser, url, seconds=60):
    """Opens url afresh, once the page before has stopped working; ms from
    the navigation's start to the page's mark."""
    browser.get("about:blank")
    quiet(browser)
    browser.get(url)
    deadline = time.monotonic() + seconds
    while True:
        at = browser.execute_script(
            "const m = performance.getEntriesByName(arguments[0]);"
            "return m.length ? m[0].startTime : (window.kestrel && window.kestrel.error) || null;",
            MARK)
        if isinstance(at, (int, float)):
            return float(at)
        if at:
            raise RuntimeError("the page failed to load: " + at)
        if time.monotonic() > deadline:
            state = browser.execute_script(
                "return [document.readyState, window.kestrel && window.kestrel.loaded,"
                " performance.getEntries().map(e => e.entryType + ' ' + e.name)]")
            raise RuntimeError("no first paint within %d s: %s %s" % (seconds, url, state))
        time.sleep(0.01)


# --- Idle CPU -----------------------------------------------------------------

def processes():
    """{pid: (parent pid, start time, CPU ticks user + system)} of every process."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue  # gone meanwhile
        # After the command's closing parenthesis: state, ppid, ... utime
        # (field 14), stime (15), ..., starttime (22).
        fields = stat[stat.rindex(")") + 2:].split()
        table[int(entry)] = (int(fields[1]), int(fields[19]), int(fields[11]) + int(fields[12]))
    return table


def browser_cpu(driver_pid):
    """{(pid, start time): CPU ticks} of every descendant of the driver: the
    browser and every process it started."""
    table = processes()
    children = {}
    for pid, (parent, _, _) in table.items():
        children.setdefault(parent, []).append(pid)
    found, todo = {}, list(children.get(driver_pid, []))
    while todo:
        pid = todo.pop()
        _, start, ticks = table[pid]
        found[(pid, start)] = ticks
        todo.extend(children.get(pid, []))
    return found


def cpu_between(before, after):
    """Seconds of CPU spent between the two readings: each process's growth,
    and all of a process new since the first (one that ended meanwhile is
    counted as far as the first reading, and said)."""
    ticks = sum(t - before.get(key, 0) for key, t in after.items())
    gone = len(set(before) - set(after))
    return ticks / TICK, gone


def quiet(browser, window=0.2, most=0.1, seconds=10):
    """Waits until the browser's processes spend less than most of a core
    over window seconds (the page before may go on decoding its sounds or
    closing its audio), at most seconds."""
    driver = browser.service.process.pid
    deadline = time.monotonic() + seconds
    before = browser_cpu(driver)
    while time.monotonic() < deadline:
        time.sleep(window)
        after = browser_cpu(driver)
        if cpu_between(before, after)[0] < most * window:
            return
        before = after


def new_tab(browser):
    """Closes the tab for a new one: the page before, and its audio, end
    (where a navigation would keep it in the back-forward cache)."""
    old = browser.current_window_handle
    browser.switch_to.new_window("tab")
    new = browser.current_window_handle
    browser.switch_to.window(old)
    browser.close()
    browser.switch_to.window(new)


def idle_cpu(browser, url, ready, seconds, settle, what):
    """Opens url in a new tab, waits until ready (JavaScript) and settle
    seconds more, then reads the browser's CPU over seconds: (CPU seconds,
    processes, processes that ended meanwhile)."""
    new_tab(browser)
    quiet(browser)
    browser.get(url)
    wait_until(browser, ready, 120, what)
    time.sleep(settle)
    driver = browser.service.process.pid
    before = browser_cpu(driver)
    time.sleep(seconds)
    after = browser_cpu(driver)
    cpu, gone = cpu_between(before, after)
    return cpu, len(after), gone


def warm_up(browser, address, ready):
    """Opens the game once, not counted, in a new browser: what the browser
    does after its start, and the service worker's first copy of the site,
    are over before the first reading."""
    browser.get(address + GAME)
    wait_until(browser, ready, 120, "the game, warming up")
    browser.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "const worker = navigator.serviceWorker ? navigator.serviceWorker.ready : Promise.resolve();"
        "Promise.race([worker, new Promise(r => setTimeout(r, 20000))]).then(() => done(), () => done());")
    quiet(browser, seconds=30)


def idle_rows(address, runs, seconds, settle):
    """The idle rows' measurements: {row: ([yardstick s], [page s])}, and
    notes on what the pages did."""
    quiet, music, notes = ([], []), ([], []), []
    # Without a gesture: the audio context the page makes stays suspended.
    browser = chromium(gesture_for_audio=True)
    try:
        browser.set_script_timeout(30)
        warm_up(browser, address, GAME_READY)
        for _ in range(runs):
            quiet[0].append(idle_cpu(browser, address + EMPTY, EMPTY_READY, seconds, settle,
                                     "the empty canvas")[0])
            cpu, count, gone = idle_cpu(browser, address + GAME, GAME_READY, seconds, settle,
                                        "the game without a gesture")
            state, _, _ = browser.execute_script(GAME_SOUND)
            if state != "suspended":
                notes.append("without a gesture the game's audio was %s" % state)
            quiet[1].append(cpu)
        notes.append("without a gesture: %d processes" % count
                     + (", %d ended while measured" % gone if gone else ""))
    finally:
        browser.quit()
    # Audio allowed at once: the game plays its music as it starts.
    browser = chromium()
    try:
        browser.set_script_timeout(30)
        warm_up(browser, address, GAME_READY)
        piece = None
        for _ in range(runs):
            cpu, count, gone = idle_cpu(browser, address + GAME, GAME_READY, seconds, settle,
                                        "the game with music")
            state, piece, playing = browser.execute_script(GAME_SOUND)
            if state != "running" or not playing:
                notes.append("with music: the audio was %s, the music %s"
                             % (state, "playing" if playing else "not playing"))
            music[1].append(cpu)
            music[0].append(idle_cpu(browser, address + OGG_LOOP + "?piece=" + (piece or ""),
                                     LOOP_READY, seconds, settle, "the Ogg loop")[0])
        notes.append("with music: %s, %d processes" % (piece, count)
                     + (", %d ended while measured" % gone if gone else ""))
    finally:
        browser.quit()
    return quiet, music, notes


# --- What comes before the first paint ----------------------------------------

# Marks the steps of the game page's start (performance.mark("step:...")):
# its first fetch of each file, the core's script first reading and the page
# setting window.Module, the WebAssembly compile, the runtime's start, the
# core's exports first entered (their names from the core's script: NAMES),
# the first pixels put on a canvas; sums the time spent in each export and in
# putting pixels until the first paint; keeps the long tasks.
STEPS = r"""
(() => {
    const names = NAMES;
    const mark = name => {
        if (!performance.getEntriesByName("step:" + name).length) performance.mark("step:" + name);
    };
    const spent = {}, long = [];
    window.__steps = {spent, long};
    const painted = () => performance.getEntriesByName("km-first-playfield").length > 0;
    const timed = (name, f) => function (...args) {
        mark(name + " entered");
        const t = performance.now();
        try { return f.apply(this, args); }
        finally { if (!painted()) spent[name] = (spent[name] || 0) + performance.now() - t; }
    };
    const exports = instance => {
        const wrapped = {};
        for (const [name, value] of Object.entries(instance.exports))
            wrapped[name] = typeof value === "function" && names[name] ? timed(names[name], value) : value;
        return {exports: wrapped};
    };
    for (const name of ["instantiateStreaming", "instantiate"]) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (...args) {
            mark("WebAssembly." + name + " called");
            return original.apply(this, args).then(result => {
                mark("WebAssembly." + name + " settled");
                return result instanceof WebAssembly.Instance ? result
                    : {module: result.module, instance: exports(result.instance)};
            });
        };
    }
    const fetchFile = window.fetch;
    window.fetch = function (what, ...rest) {
        mark("fetch(" + String(what.url || what).replace(location.origin + "/", "") + ") called");
        return fetchFile.call(this, what, ...rest);
    };
    let module;
    Object.defineProperty(window, "Module", {
        configurable: true,
        get() { mark("window.Module first read"); return module; },
        set(value) {
            if (value && value !== module && value.onRuntimeInitialized) {
                mark("window.Module set");
                const ready = value.onRuntimeInitialized;
                value.onRuntimeInitialized = function (...args) {
                    mark("runtime initialized");
                    return ready.apply(this, args);
                };
            }
            module = value;
        },
    });
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = timed("putImageData", put);
    new PerformanceObserver(list => {
        for (const e of list.getEntries()) if (!painted()) long.push([e.startTime, e.duration]);
    }).observe({type: "longtask"});
})();
"""


def export_names(site):
    """{the core's export: its km_* name}, as the core's script maps them."""
    import json
    import re
    with open(os.path.join(site, "kestrel-mazes-core.js")) as f:
        script = f.read()
    pairs = re.findall(r'Module\["_(km_\w+)"\]=Module\["asm"\]\["(\w+)"\]', script)
    return json.dumps({short: name for name, short in pairs})


# Each step's time from the navigation's start: the document's, each file's
# (a second fetch of one is named apart), the paints' and the marks'.
TIMINGS = """
    const n = performance.getEntriesByType("navigation")[0];
    const out = [["document: response ends", n.responseEnd],
                 ["document: parsed (its scripts run)", n.domInteractive],
                 ["document: load handled", n.loadEventEnd]];
    const seen = new Set();
    for (const r of performance.getEntriesByType("resource")) {
        let file = r.name.replace(location.origin + "/", "");
        if (seen.has(file)) file += " (again)";
        seen.add(file);
        out.push([file + ": asked for", r.startTime], [file + ": arrived", r.responseEnd]);
    }
    for (const p of performance.getEntriesByType("paint")) out.push([p.name, p.startTime]);
    for (const m of performance.getEntriesByType("mark"))
        out.push([m.name.replace(/^step:/, ""), m.startTime]);
    return [out, window.__steps || {spent: {}, long: []}];"""


def breakdown(browser, address, site, runs):
    """Over runs first visits of each page, opened alternately: {page:
    {step: [ms from the navigation's start]}}, and of the game's runs {what:
    [ms]} spent in the core's exports and in putImageData before the first
    paint, and the long tasks before it."""
    hook = browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": STEPS.replace("NAMES", export_names(site))})
    steps, sums, long = {EMPTY: {}, GAME: {}}, {}, []
    try:
        for _ in range(runs):
            for page in (EMPTY, GAME):
                first_paint(browser, address + page)
                entries, hooks = browser.execute_script(TIMINGS)
                for name, at in entries:
                    steps[page].setdefault(name, []).append(at)
                if page == GAME:
                    for name, ms in hooks["spent"].items():
                        sums.setdefault(name, []).append(ms)
                    long.append(hooks["long"])
    finally:
        browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                {"identifier": hook["identifier"]})
    return steps, sums, long


# --- The table ------------------------------------------------------------------

def served(site, folder):
    """A folder with the site's files and the yardstick pages, as links."""
    site = os.path.abspath(site)
    for name in os.listdir(site):
        os.symlink(os.path.join(site, name), os.path.join(folder, name))
    for name in REFERENCES:
        os.symlink(os.path.join(HERE, name), os.path.join(folder, name))


def ratio(page, yardstick):
    return "%.2f" % (page / yardstick) if yardstick > 0 else "–"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build-web", "site"))
    parser.add_argument("--runs", type=int, default=21, help="first visits of each page")
    parser.add_argument("--idle", type=float, default=20, help="seconds of each idle reading")
    parser.add_argument("--idle-runs", type=int, default=5, help="idle readings of each page (0: none)")
    parser.add_argument("--settle", type=float, default=23,
                        help="seconds from a page's being ready to its idle reading")
    parser.add_argument("--breakdown", type=int, default=0, metavar="N",
                        help="N more first visits of each page with the steps before the first paint marked")
    parser.add_argument("--quick", action="store_true", help="one run of each page, 2 s idle")
    args = parser.parse_args()
    if args.quick:
        args.runs, args.idle, args.idle_runs, args.settle = 1, 2, 1, 1
    runs, idle_runs = max(1, args.runs), max(0, args.idle_runs)
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("%s: no site (scripts/build-web.sh builds it)" % args.site)

    code, rest = weight(args.site)
    game, empty = [], []
    steps, sums, long = {}, {}, []
    with tempfile.TemporaryDirectory() as folder:
        served(args.site, folder)
        with Server(folder) as server:
            browser = chromium()
            try:
                browser.execute_cdp_cmd("Network.enable", {})
                browser.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
                # Nor the site the service worker kept at the first visit.
                browser.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
                version = browser.capabilities.get("browserVersion", "?")
                # One of each first, not counted: the browser's own start-up.
                first_paint(browser, server.address + EMPTY)
                first_paint(browser, server.address + GAME)
                for _ in range(runs):
                    empty.append(first_paint(browser, server.address + EMPTY))
                    game.append(first_paint(browser, server.address + GAME))
                if args.breakdown > 0:
                    steps, sums, long = breakdown(browser, server.address, args.site, args.breakdown)
            finally:
                browser.quit()
            quiet, music, notes = (idle_rows(server.address, idle_runs, args.idle, args.settle)
                                   if idle_runs else (([], []), ([], []), []))

    print("Kestrel-Mazes page in headless Chromium %s on %d cores, load average %s, %s"
          % (version, os.cpu_count(), " ".join(open("/proc/loadavg").read().split()[:3]),
             time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())))
    print()
    print("| File | Bytes | Gzipped |")
    print("|---|---:|---:|")
    for name, size, packed in code:
        print("| %s | %d | %d |" % (name, size, packed))
    print("| **HTML, JS and .wasm** | %d | %d |" % (sum(e[1] for e in code), sum(e[2] for e in code)))
    for name, size, packed in rest:
        print("| %s (apart) | %d | %d |" % (name, size, packed))
    print()
    code_kb = sum(e[2] for e in code) / KB
    game_ms, empty_ms = statistics.median(game), statistics.median(empty)
    idle = "%g s" % args.idle
    print("| What | Baseline | Page | Ratio | Goal |")
    print("|---|---|---|---|---|")
    print("| Page weight: HTML, JS and .wasm, gzipped (level 9) | – | %.1f KB | – | < 100 KB |" % code_kb)
    print("| First painted playfield from navigation, against an empty canvas (median of %d) "
          "| %.1f ms | %.1f ms | %s | ≤ 1.5 |" % (runs, empty_ms, game_ms, ratio(game_ms, empty_ms)))
    for (label, goal), (yardstick, page) in (
            (("no gesture (audio suspended), against an empty canvas", "≤ 1.5"), quiet),
            (("music playing, against a page that loops the same Ogg piece", "≤ 1.25"), music)):
        if not page:
            continue
        base, mine = statistics.median(yardstick), statistics.median(page)
        print("| Idle CPU of all of Chromium's processes per %s, %s (median of %d) "
              "| %.2f s | %.2f s | %s | %s |" % (idle, label, idle_runs, base, mine, ratio(mine, base), goal))
    print()
    print("First paint, ms (empty canvas / game): "
          + ", ".join("%.0f/%.0f" % pair for pair in zip(empty, game)))
    print("Idle CPU, s (empty canvas / game without a gesture): "
          + ", ".join("%.2f/%.2f" % pair for pair in zip(*quiet)))
    print("Idle CPU, s (Ogg loop / game with music): "
          + ", ".join("%.2f/%.2f" % pair for pair in zip(*music)))
    for note in notes:
        print("Note: " + note)
    print("KB: 1000 bytes. Cache disabled: every first-paint run is a first visit, from 127.0.0.1.")
    if steps:
        print()
        print("Before the first paint, medians of %d first visits of each page with the steps"
              " marked (ms from the navigation's start):" % args.breakdown)
        print()
        print("| Step | Empty canvas | Game |")
        print("|---|---:|---:|")
        median = lambda page, name: (statistics.median(steps[page][name])
                                     if name in steps[page] else None)
        # In the game's order, up to its first paint.
        order = lambda name: median(GAME, name) if name in steps[GAME] else median(EMPTY, name)
        names = sorted((name for name in set(steps[EMPTY]) | set(steps[GAME])
                        if order(name) <= median(GAME, MARK)), key=order)
        for name in names:
            print("| %s | %s | %s |" % (name, *("–" if median(page, name) is None else
                                                "%.1f" % median(page, name) for page in (EMPTY, GAME))))
        print()
        print("Time the game spent before its first paint (medians, ms): " + ", ".join(
            "%s %.1f" % (name, statistics.median(ms)) for name, ms in sorted(sums.items())))
        print("Long tasks before the game's first paint (at ms, for ms): " + "; ".join(
            ", ".join("%.0f+%.0f" % tuple(task) for task in run) or "none" for run in long))
    return 0


if __name__ == "__main__":
    sys.exit(main())
