#!/usr/bin/env python3
"""The browser edition's figures: the page's weight and the time from
navigation to its first painted playfield, against a page that paints an
empty canvas of the same size (empty_canvas.html), in the same Chromium.

    page_bench.py [--runs N] [--quick] [SITE]

SITE is the built site folder (build-web/site). Both pages are served by
web/serve.py from one folder, so from the same origin, and opened
alternately, each a fresh navigation with the browser's cache and the service
worker bypassed: every run is a first visit. Each page marks its first paint
(performance.mark("km-first-playfield")) after the frame that shows it; the
time is the mark's, from the navigation's start. Prints medians and their
ratio; a benchmark, so nothing it measures fails it. --quick: one run of
each, to see that it works.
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

REFERENCE = "empty_canvas.html"
MARK = "km-first-playfield"
CLOCK = 12 * 3600 * 1000  # a fixed labyrinth: every run draws the same one
CODE = (".html", ".js", ".wasm")
KB = 1000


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


def first_paint(browser, url, seconds=60):
    """Opens url afresh; ms from the navigation's start to the page's mark."""
    browser.get("about:blank")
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


def served(site, folder):
    """A folder with the site's files and the reference page, as links."""
    site = os.path.abspath(site)
    for name in os.listdir(site):
        os.symlink(os.path.join(site, name), os.path.join(folder, name))
    os.symlink(os.path.join(HERE, REFERENCE), os.path.join(folder, REFERENCE))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build-web", "site"))
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--quick", action="store_true", help="one run of each page")
    args = parser.parse_args()
    runs = 1 if args.quick else max(1, args.runs)
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("%s: no site (scripts/build-web.sh builds it)" % args.site)

    code, rest = weight(args.site)
    game, empty = [], []
    with tempfile.TemporaryDirectory() as folder:
        served(args.site, folder)
        browser = chromium()
        try:
            with Server(folder) as server:
                browser.execute_cdp_cmd("Network.enable", {})
                browser.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
                # Nor the site the service worker kept at the first visit.
                browser.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
                version = browser.capabilities.get("browserVersion", "?")
                # One of each first, not counted: the browser's own start-up.
                first_paint(browser, server.address + REFERENCE)
                first_paint(browser, server.address + "?clock=%d" % CLOCK)
                for _ in range(runs):
                    empty.append(first_paint(browser, server.address + REFERENCE))
                    game.append(first_paint(browser, server.address + "?clock=%d" % CLOCK))
        finally:
            browser.quit()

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
    print("| What | Baseline | Page | Ratio | Goal |")
    print("|---|---|---|---|---|")
    print("| Page weight: HTML, JS and .wasm, gzipped (level 9) | – | %.1f KB | – | < 100 KB |" % code_kb)
    print("| First painted playfield from navigation, against an empty canvas (median of %d) "
          "| %.1f ms | %.1f ms | %.2f | ≤ 1.5 |" % (runs, empty_ms, game_ms, game_ms / empty_ms))
    print()
    print("Runs, ms (empty canvas / game): "
          + ", ".join("%.0f/%.0f" % pair for pair in zip(empty, game)))
    print("KB: 1000 bytes. Cache disabled: every run is a first visit, from 127.0.0.1.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
