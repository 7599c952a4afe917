"""The browser edition installed and offline, in a headless Chromium: the web
app manifest and its icons, a second visit that plays with the server gone
(from the site's folder or from a sub-folder of the host), and a new build
that replaces the old one's cache.

    offline_test.py SITE_FOLDER CMAKE [unittest arguments]

CMAKE runs cmake/service_worker.cmake again on a changed copy of the site, as
a new build would.
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from harness import ROOT, Page
from page_test import section, step

SITE = CMAKE = None
CLOCK = 12 * 3600 * 1000


def cache_name(scope, version):
    return "kestrel-mazes %s %s" % (scope, version)


def version(site):
    with open(os.path.join(site, "sw.js")) as f:
        return re.match(r'const VERSION = "([0-9a-f]+)";', f.read()).group(1)


def kept_files(site):
    """What the worker keeps: every file of the site but itself and the .gz."""
    names = set()
    for folder, _, files in os.walk(site):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), site)
            if path != "sw.js" and not name.endswith(".gz"):
                names.add(path)
    return names


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", data[16:24])


def worker_active(page):
    page.wait_for("navigator.serviceWorker.controller &&"
                  " navigator.serviceWorker.controller.state === 'activated'", 60)


def caches(page):
    """{cache name: [URLs it holds]} of the page's origin."""
    return page.js("return (async () => { const all = {};"
                   " for (const name of await caches.keys())"
                   "   all[name] = (await (await caches.open(name)).keys()).map(r => r.url);"
                   " return all; })()")


def errors(page):
    return [e["message"] for e in page.browser.get_log("browser") if e["level"] == "SEVERE"]


class Manifest(unittest.TestCase):
    def test_itNamesTheGameAndItsIconsAreThereAtTheirSizes(self):
        with open(os.path.join(SITE, "manifest.webmanifest")) as f:
            manifest = json.load(f)
        self.assertEqual((manifest["name"], manifest["display"], manifest["start_url"],
                          manifest["scope"]), ("Kestrel-Mazes", "standalone", "./", "./"))
        sizes = set()
        for icon in manifest["icons"]:
            with open(os.path.join(SITE, icon["src"]), "rb") as f:
                width, height = png_size(f.read())
            self.assertEqual("%dx%d" % (width, height), icon["sizes"], icon["src"])
            sizes.add((icon["purpose"], width))
        self.assertLessEqual({("any", 192), ("any", 512), ("maskable", 512)}, sizes)
        # The favicon: the same face at a tab's sizes, PNGs in an .ico.
        with open(os.path.join(SITE, "favicon.ico"), "rb") as f:
            ico = f.read()
        count = struct.unpack("<HHH", ico[:6])[2]
        entries = [struct.unpack("<BB6xII", ico[6 + 16 * i:22 + 16 * i]) for i in range(count)]
        self.assertEqual([(w, h, png_size(ico[at:at + n])) for w, h, n, at in entries],
                         [(s, s, (s, s)) for s in (16, 32, 48)])

    def test_theBrowserFindsItInstallableWithItsIcons(self):
        with Page(SITE, clock=CLOCK) as page:
            worker_active(page)
            browser = page.browser
            self.assertEqual(browser.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                             {"installabilityErrors": []})
            found = browser.execute_cdp_cmd("Page.getAppManifest", {})
            self.assertEqual((found["url"], found["errors"]),
                             (page.server.address + "manifest.webmanifest", []))
            self.assertEqual(page.js("return document.querySelector('link[rel=icon]').href"),
                             page.server.address + "favicon.ico")
            # A maskable icon is opaque and keeps the face inside the circle
            # of the middle 80 % that a launcher may cut out: black outside it.
            outside = page.js("""return (async () => {
                const found = [];
                for (const name of ['maskable-192', 'maskable-512']) {
                    const image = new Image();
                    image.src = 'icons/' + name + '.png';
                    await image.decode();
                    const size = image.naturalWidth, canvas = new OffscreenCanvas(size, size);
                    const context = canvas.getContext('2d');
                    context.drawImage(image, 0, 0);
                    const d = context.getImageData(0, 0, size, size).data;
                    let face = 0;
                    for (let y = 0; y < size; ++y)
                        for (let x = 0; x < size; ++x) {
                            const i = (y * size + x) * 4, black = !d[i] && !d[i + 1] && !d[i + 2];
                            const far = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
                                        > 0.4 * size;
                            if (d[i + 3] !== 255 || (far && !black)) found.push([name, x, y]);
                            if (!black) ++face;
                        }
                    if (face < size * size / 8) found.push([name, 'no face']);
                }
                return found.slice(0, 5);
            })()""")
            self.assertEqual(outside, [])
            self.assertEqual(errors(page), [])


class Offline(unittest.TestCase):
    def test_aSecondVisitPlaysWithTheServerGone(self):
        for folder in ("", "kestrel/"):
            with self.subTest(folder=folder), tempfile.TemporaryDirectory() as served:
                # The site as it is, or as a sub-folder of what is served.
                if folder:
                    os.symlink(os.path.abspath(SITE), os.path.join(served, folder.rstrip("/")))
                with Page(served if folder else SITE, clock=CLOCK, folder=folder) as page:
                    picture = self.first_visit(page, page.server.address + folder)
                    page.server.close()
                    page.browser.execute_cdp_cmd("Network.clearBrowserCache", {})
                    page.browser.get(page.url)
                    self.offline_visit(page, picture)

    def first_visit(self, page, scope):
        """Checks what the worker keeps; the labyrinth's picture."""
        worker_active(page)
        worker = page.js("return navigator.serviceWorker.getRegistration()"
                         ".then(r => [r.scope, r.active.scriptURL])")
        self.assertEqual(worker, [scope, scope + "sw.js"])
        self.assertEqual(caches(page), {cache_name(scope, version(SITE)):
                                        [scope + name for name in sorted(kept_files(SITE))]})
        self.assertEqual(errors(page), [])
        return section(page.js("return kestrel.dump()"), "picture")

    def offline_visit(self, page, picture):
        page.wait_for("window.kestrel && (kestrel.loaded || kestrel.error)", 60)
        self.assertIsNone(page.js("return kestrel.error || null"))
        self.assertEqual(section(page.js("return kestrel.dump()"), "picture"), picture)
        step(page)
        page.wait_for("kestrel.audio && kestrel.audio.state === 'running'")
        page.wait_for("kestrel.players.music && kestrel.players.music.playing()")
        start = page.audio_clock()
        self.assertGreater(page.wait_for("kestrel.level()"), 0)
        page.wait_for("kestrel.audio.currentTime > %f" % start)
        page.wait_for("kestrel.soundsLoaded")
        self.assertIsNone(page.js("return kestrel.soundError || null"))
        # A byte range of a piece, cut from what was kept.
        with open(os.path.join(SITE, "snd", "1.ogg"), "rb") as f:
            piece = f.read()
        status, content_range, data = page.js(
            "return fetch('snd/1.ogg', {headers: {Range: 'bytes=100-199'}}).then(async r =>"
            " [r.status, r.headers.get('Content-Range'), [...new Uint8Array(await r.arrayBuffer())]])")
        self.assertEqual((status, content_range, bytes(data)),
                         (206, "bytes 100-199/%d" % len(piece), piece[100:200]))
        self.assertEqual(errors(page), [])

    def test_aNewBuildReplacesTheOldCache(self):
        with tempfile.TemporaryDirectory() as served:
            site = os.path.join(served, "site")
            shutil.copytree(SITE, site)
            with Page(site, clock=CLOCK) as page:
                worker_active(page)
                scope, old = page.server.address, version(site)
                self.assertEqual(list(caches(page)), [cache_name(scope, old)])
                # The build again, with one file changed.
                with open(os.path.join(site, "index.html")) as f:
                    html = f.read()
                with open(os.path.join(site, "index.html"), "w") as f:
                    f.write(html.replace("<title>Kestrel-Mazes", "<title>Kestrel-Mazes rebuilt"))
                subprocess.run([CMAKE, "-DSITE=" + site,
                                "-DTEMPLATE=" + os.path.join(ROOT, "web", "sw.js"),
                                "-P", os.path.join(ROOT, "cmake", "service_worker.cmake")],
                               check=True)
                new = cache_name(scope, version(site))
                self.assertNotEqual(new, cache_name(scope, old))
                page.browser.refresh()
                deadline = time.monotonic() + 60
                while (names := list(caches(page))) != [new] and time.monotonic() < deadline:
                    time.sleep(0.1)
                self.assertEqual(names, [new])
                kept = page.js("return caches.open(arguments[0])"
                               ".then(c => c.match('index.html')).then(r => r.text())", new)
                self.assertIn("Kestrel-Mazes rebuilt", kept)
                page.browser.refresh()
                page.wait_for("window.kestrel && kestrel.loaded", 60)
                self.assertEqual(page.js("return document.title"), "Kestrel-Mazes rebuilt")

if __name__ == "__main__":
    SITE, CMAKE = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
