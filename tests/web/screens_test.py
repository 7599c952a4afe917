"""The page on the screens players have, in one headless Chromium with its
device emulation (CDP): laptops and desktops at the system's 100 to 200 %,
phones both ways up and a tablet, with touch where they have it. On each the
main window and the touch controls lie inside the screen, the screenshot's
playfield holds every game pixel as a whole block of device pixels (or, where
whole blocks would leave the game small, only the game's own colours) and
decodes tile for tile to the labyrinth the core lays out for the clock. The
widest window keeps its close box on the smallest phone, a title bar drags a
window with the mouse and a finger and keeps it in view, and a change of the
device pixel ratio alone re-fits the page.

    screens_test.py SITE_FOLDER REPLAY_CORE_JS [unittest arguments]
"""
import sys
import unittest
from fractions import Fraction

import page_test
from harness import Page, chromium
from page_test import section

SITE = None
CLOCK = 12 * 3600 * 1000

# A screen: its size in CSS pixels (device pixels / the system's factor), the
# factor, whether it is a touch screen (a phone or tablet), and the device
# pixels each game pixel takes there: whole, or in sixteenths where a whole
# number would fill under 60 % of what fits (the main window, 525 x 417, and
# on a touch screen the controls, 212 x 132 below it or 132 x 212 beside it).
DESKTOPS = [(w, h, f) for w, h in ((1366, 768), (1920, 1080)) for f in (1, 1.25, 1.5, 2)]
SCREENS = [("desktop %dx%d at %d%%" % (w, h, f * 100), int(w / f), int(h / f), f, False,
            Fraction(29, 16) if h == 768 else 2)  # 768 / 417: 1.84 fits
           for w, h, f in DESKTOPS] + [
    ("phone 390x844", 390, 844, 3, True, 2),
    ("phone 360x800", 360, 800, 2.625, True, Fraction(28, 16)),  # 1.8 fits
    ("phone 844x390", 844, 390, 3, True, 2),
    ("tablet 768x1024", 768, 1024, 2, True, 2),
]


def emulate(browser, width, height, factor, touch):
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": factor, "mobile": touch})
    browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})


# The screenshot's playfield read back as game pixels, in the page (a
# WebDriver answer of megabytes takes seconds): the PNG decoded without
# colour conversion, from its device pixels at (left, top), `pixels` = num /
# den of them a game pixel. With whole blocks each k x k block must be of one
# colour; with a fraction every pixel must be a colour of the playfield's or
# the hero's canvas, and a game pixel is read at its middle. Gives the faults
# seen (a few), every cell's picture as a number (the same picture, the same
# number) and each picture's colours.
DECODE = """
const [png, left, top, num, den] = arguments;
const blob = await (await fetch("data:image/png;base64," + png)).blob();
const bitmap = await createImageBitmap(blob, {colorSpaceConversion: "none", premultiplyAlpha: "none"});
const width = 512 * num / den, height = 352 * num / den;
const g = new OffscreenCanvas(width, height).getContext("2d");
g.drawImage(bitmap, -left, -top);
const shot = new Uint32Array(g.getImageData(0, 0, width, height).data.buffer);
const game = new Uint32Array(512 * 352), faults = [];
const fault = text => { if (faults.length < 5) faults.push(text); };
if (den === 1) {
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
            const at = Math.floor(y / num) * 512 + Math.floor(x / num), v = shot[y * width + x];
            if (x % num || y % num) { if (v !== game[at]) fault(`device pixel ${x}, ${y} apart from its block`); }
            else game[at] = v;
        }
} else {
    const palette = new Set();
    for (const id of ["playfield", "hero"]) {
        const c = document.getElementById(id);
        for (const v of new Uint32Array(c.getContext("2d").getImageData(0, 0, c.width, c.height).data.buffer))
            palette.add(v);
    }
    shot.forEach((v, i) => { if (!palette.has(v)) fault(`device pixel ${i % width}, ${Math.floor(i / width)} of no tile's colour`); });
    const middle = n => Math.floor((n + 0.5) * num / den);
    for (let y = 0; y < 352; ++y)
        for (let x = 0; x < 512; ++x) game[y * 512 + x] = shot[middle(y) * width + middle(x)];
}
const pictures = new Map(), colours = [];
const cells = Array.from({length: 22}, (_, row) => Array.from({length: 32}, (_, col) => {
    const rows = [];
    for (let y = 0; y < 16; ++y) rows.push(game.subarray((row * 16 + y) * 512 + col * 16, (row * 16 + y) * 512 + col * 16 + 16).join());
    const key = rows.join(";");
    if (!pictures.has(key)) {
        pictures.set(key, pictures.size);
        colours.push([...new Set(key.split(/[,;]/))].map(v => (+v >>> 0).toString(16).padStart(8, "0")));
    }
    return pictures.get(key);
}));
return [faults, cells, colours];
"""

RECTS = """return ['Form1', 'touchpad', 'playfield'].map(id => {
    const e = document.getElementById(id), r = e.getBoundingClientRect();
    return e.hidden ? null : [r.left, r.top, r.right, r.bottom]; })"""


def frames(page):
    """Until the page has drawn what it laid out."""
    page.js("return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")


class Screens(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        picture = section(page_test.replay_core("clock %d\nstart\ndump\n" % CLOCK), "picture")
        cls.labyrinth = [list(row) for row in picture]
        cls.browser = chromium()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def open(self, width, height, factor, touch):
        emulate(self.browser, width, height, factor, touch)
        page = Page(SITE, clock=CLOCK, browser=self.browser)
        self.addCleanup(page.close)
        page.wait_for("kestrel.dump().length > 0 && performance.getEntriesByName('km-first-playfield').length")
        frames(page)
        return page

    def inside(self, rect, width, height, what):
        left, top, right, bottom = rect
        self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height,
                        "%s at %s is not inside %d x %d" % (what, rect, width, height))

    def assertShowsTheLabyrinth(self, page, pixels, field, hero):
        """The screenshot's playfield (its corner at `field`, device pixels)
        in whole blocks or the game's colours, and tile for tile the
        labyrinth: each glyph one picture, no two glyphs one; the hero on his
        cell is a glyph of his own, and a free cell is black."""
        png = self.browser.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        faults, cells, colours = page.js(DECODE, png, round(field[0]), round(field[1]),
                                         pixels.numerator, pixels.denominator)
        self.assertEqual(faults, [])
        glyphs = [row[:] for row in self.labyrinth]
        glyphs[hero[0]][hero[1]] = "H"
        pictures = {}
        for r, line in enumerate(glyphs):
            for c, glyph in enumerate(line):
                pictures.setdefault(glyph, set()).add(cells[r][c])
        for glyph, seen in pictures.items():
            self.assertEqual(len(seen), 1, "cells of %r differ" % glyph)
        self.assertEqual(len({next(iter(s)) for s in pictures.values()}), len(pictures))
        self.assertEqual(colours[next(iter(pictures["."]))], ["ff000000"])  # opaque black, little-endian

    def test_everyScreenShowsTheWholeGameCrisp(self):
        for name, width, height, factor, touch, pixels in SCREENS:
            with self.subTest(name):
                page = self.open(width, height, factor, touch)
                self.assertEqual(page.js("return [innerWidth, innerHeight, devicePixelRatio]"),
                                 [width, height, factor])
                self.assertAlmostEqual(page.js("return kestrel.scale") * factor, float(pixels))
                main, pad, field = page.js(RECTS)
                self.inside(main, width, height, "the main window")
                self.assertEqual(pad is not None, touch)
                if pad:
                    self.inside(pad, width, height, "the touch controls")
                    self.assertTrue(pad[0] >= main[2] or pad[1] >= main[3], "the controls over the window")
                # On whole device pixels: the playfield's corner always, the
                # windows too with whole blocks.
                corners = field[:2] + (main[:2] + (pad or [])[:2] if pixels.denominator == 1 else [])
                for v in corners:
                    self.assertAlmostEqual(v * factor, round(v * factor), places=3)
                dump = page.js("return kestrel.dump()")
                hero = next(l for l in dump.splitlines() if l.startswith("hero "))
                words = dict(w.split("=") for w in hero.split()[1:])
                self.assertShowsTheLabyrinth(page, Fraction(pixels), [v * factor for v in field],
                                             (int(words["row"]), int(words["col"])))

    def test_theWidestWindowKeepsItsCloseBoxOnTheSmallestPhone(self):
        page = self.open(360, 800, 2.625, True)
        page.js("kestrel.command(Number(document.querySelector('[data-name=About1]').dataset.command))")
        page.wait_for("!document.getElementById('aboutbox1').hidden")
        about, close = page.js("return ['#aboutbox1', '#aboutbox1 .close'].map(s => {"
                               " const r = document.querySelector(s).getBoundingClientRect();"
                               " return [r.left, r.top, r.right, r.bottom]; })")
        self.assertGreater(about[2] - about[0], 360)  # wider than the phone
        self.inside(close, 360, 800, "the close box")
        self.assertGreaterEqual(about[1], 0)

    def test_aTitleBarDragMovesTheRulesAndKeepsThemInView(self):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder

        def rect(page, selector):
            return page.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                           "return [r.left, r.top, r.right, r.bottom]", selector)

        def mouse(points):
            actions = ActionBuilder(self.browser)
            actions.pointer_action.move_to_location(*points[0]).pointer_down()
            for point in points[1:]:
                actions.pointer_action.move_to_location(*point)
            actions.pointer_action.pointer_up()
            actions.perform()

        def finger(points):
            for i, (x, y) in enumerate(points):
                self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {
                    "type": "touchMove" if i else "touchStart", "touchPoints": [{"x": x, "y": y}]})
            self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

        def drag(page, how, selector, to=None):
            """From a point near the left of `selector` to `to` (by -40, 30
            without it)."""
            left, top, _, bottom = rect(page, selector)
            x, y = int(left + 6), int((top + bottom) / 2)
            to = to or (x - 40, y + 30)
            how([(x, y), ((x + to[0]) // 2, (y + to[1]) // 2), to])
            frames(page)

        screens = [("mouse", (1366, 768, 1, False), mouse), ("finger", (844, 390, 3, True), finger)]
        for name, screen, how in screens:
            with self.subTest(name):
                page = self.open(*screen)
                width, height = screen[:2]
                page.js("kestrel.command(Number(document.querySelector('[data-name=Rulesofthegame1]')"
                        ".dataset.command))")
                page.wait_for("!document.getElementById('rules').hidden")
                # The music there, so that its arrival does not change the dump.
                page.wait_for("kestrel.soundsLoaded")
                dump, scale = page.js("return kestrel.dump()"), page.js("return kestrel.scale")
                at = rect(page, "#rules")
                drag(page, how, "#rules .title span")
                moved = rect(page, "#rules")
                for was, now, by in zip(at, moved, (-40, 30, -40, 30)):
                    self.assertLessEqual(abs(now - was - by), scale, (at, moved))
                # Past the screen's corners: held inside it.
                for to in ((0, 0), (width - 1, height - 1)):
                    drag(page, how, "#rules .title span", to)
                    self.inside(rect(page, "#rules"), width, height, "the rules dragged to %s" % (to,))
                # A drag from the close box moves nothing (nor closes: let go outside it).
                at = rect(page, "#rules")
                drag(page, how, "#rules .close")
                self.assertEqual(rect(page, "#rules"), at)
                self.assertFalse(page.js("return document.getElementById('rules').hidden"))
                # The game saw presses on its window, which had the keyboard already.
                self.assertEqual(page.js("return kestrel.dump()"), dump)

    def test_zoomRefitsThePage(self):
        page = self.open(1366, 768, 1, False)
        self.assertEqual(page.js("return kestrel.scale"), 29 / 16)
        # A pinch to twice the size: the game fits the half it shows, at
        # the same device pixels as before.
        self.browser.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 2})
        page.wait_for("visualViewport.scale === 2 && kestrel.scale === 29 / 32")
        frames(page)
        main = page.js("const r = document.getElementById('Form1').getBoundingClientRect(),"
                       " v = visualViewport;"
                       "return [r.left - v.offsetLeft, r.top - v.offsetTop, r.right - v.offsetLeft,"
                       "        r.bottom - v.offsetTop]")
        self.inside(main, 683, 384, "the main window pinched")
        self.browser.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 1})
        # The browser's zoom at 200 %: twice the device pixels a CSS pixel,
        # 3 whole ones a game pixel (3.65 fit).
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1360, "height": 760, "deviceScaleFactor": 2, "mobile": False})
        page.wait_for("devicePixelRatio === 2 && kestrel.scale === 1.5")


if __name__ == "__main__":
    SITE, page_test.REPLAY_CORE = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
