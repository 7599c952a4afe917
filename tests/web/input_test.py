"""The page's gamepads and touch controls in a headless Chromium: a fake
standard gamepad (navigator.getGamepads stubbed) walks the hero to the
pistol, fires, opens and answers the windows and repeats a held direction;
with touch emulated the on-screen controls show and play, and an arrow
lifted while the game waits is let go after; without it they stay hidden,
and the windows keep the size they have without them. Left alone, the page
stops listening for gamepads until it is used again.

    input_test.py SITE_FOLDER [unittest arguments]
"""
import collections
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import Page, chromium

SITE = None
CLOCK = 12 * 3600 * 1000

# The standard mapping's buttons.
SOUTH, EAST, BACK, START, UP, DOWN, LEFT, RIGHT = 0, 1, 8, 9, 12, 13, 14, 15
# The on-screen controls' data-button names: the pad's button and the move both stand for.
MOVES = {"up": (UP, -1, 0), "down": (DOWN, 1, 0), "left": (LEFT, 0, -1), "right": (RIGHT, 0, 1)}
FIRE = "fire"

FAKE_PAD = """
window.fakePad = {index: 0, id: "fake", connected: true, mapping: "standard",
                  buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
                  axes: [0, 0, 0, 0]};
Object.defineProperty(navigator, "getGamepads", {value: () => [window.fakePad], configurable: true});
dispatchEvent(new Event("gamepadconnected"));
// Until the page has read the pad (it does each frame).
window.padRead = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
window.padSet = (index, down) => { fakePad.buttons[index] = {pressed: down, value: +down}; return padRead(); };
window.padStick = async (axis, value) => {
    fakePad.axes[axis] = value; await padRead(); fakePad.axes[axis] = 0; await padRead(); };
// Pressed and let go at once, well before a held direction would repeat.
window.padTap = async index => { await padSet(index, true); await padSet(index, false); };
"""


def section(dump, name):
    """The rows of the dump's block `name` (the grid: 22 rows)."""
    lines = dump.splitlines()
    start = lines.index(name) + 1
    return lines[start:start + 22]


def hero(dump):
    words = dict(w.split("=") for w in next(l for l in dump.splitlines()
                                             if l.startswith("hero ")).split()[1:])
    return int(words["row"]), int(words["col"])


def state(dump, key):
    line = next(l for l in dump.splitlines() if l.startswith("state "))
    return dict(w.split("=") for w in line.split()[1:])[key]


NEIGHBOURS = ((1, 0), (-1, 0), (0, 1), (0, -1))


def at(grid, r, c):
    return grid[r][c] if 0 <= r < len(grid) and 0 <= c < len(grid[0]) else "#"


def safe(grid, r, c):
    """A free cell, none of whose neighbours is a wall (that kills)."""
    return at(grid, r, c) == "." and all(at(grid, r + dr, c + dc) != "#" for dr, dc in NEIGHBOURS)


def path_to_pistol(grid, start):
    """The moves along safe cells to one beside the pistol, low enough to
    fire from."""
    came = {start: None}
    queue = collections.deque([start])
    while queue:
        r, c = queue.popleft()
        if r > 2 and any(at(grid, r + dr, c + dc) == "P" for dr, dc in NEIGHBOURS):
            moves = []
            while came[(r, c)]:
                name, (r, c) = came[(r, c)]
                moves.append(name)
            return moves[::-1]
        for name, (_, dr, dc) in MOVES.items():
            if (r + dr, c + dc) not in came and safe(grid, r + dr, c + dc):
                came[(r + dr, c + dc)] = (name, (r, c))
                queue.append((r + dr, c + dc))
    return None


class Controls:
    def dump(self):
        return self.page.js("return kestrel.dump()")

    def walk_to_the_pistol_and_fire(self, move, fire):
        """move(name) and fire() tap their control: pressed and let go."""
        dump = self.dump()
        moves = path_to_pistol(section(dump, "grid"), hero(dump))
        self.assertIsNotNone(moves, "no way to the pistol for this clock")
        row, col = hero(dump)
        for name in moves:
            row, col = row + MOVES[name][1], col + MOVES[name][2]
            move(name)
            self.page.wait_for("kestrel.dump().includes('hero row=%d col=%d ')" % (row, col))
        self.page.wait_for("kestrel.dump().includes('havePistol=1')")
        self.assertEqual(state(self.dump(), "bullets"), "2")
        fire()
        self.page.wait_for("kestrel.dump().includes(' bullets=1 ')")


class Gamepad(unittest.TestCase, Controls):
    @classmethod
    def setUpClass(cls):
        cls.page = Page(SITE, clock=CLOCK)
        cls.page.wait_for("kestrel.dump().length > 0")
        cls.start = hero(cls.page.js("return kestrel.dump()"))
        cls.page.js(FAKE_PAD)

    @classmethod
    def tearDownClass(cls):
        cls.page.close()

    def set_button(self, index, down):
        self.page.js("return padSet(arguments[0], arguments[1])", index, down)

    def tap(self, index):
        self.page.js("return padTap(arguments[0])", index)

    def test_1_theDpadWalksToThePistolAndSouthFires(self):
        self.assertTrue(self.page.js("return document.getElementById('touchpad').hidden"))
        self.walk_to_the_pistol_and_fire(lambda name: self.tap(MOVES[name][0]),
                                         lambda: self.tap(SOUTH))

    def test_2_theStickMovesOutsideItsDeadZone(self):
        row, col = hero(self.dump())
        grid = section(self.dump(), "grid")
        self.page.js("fakePad.axes[0] = 0.45; fakePad.axes[1] = -0.45")  # short of half-way
        self.page.js("return new Promise(r => setTimeout(r, 200))")
        self.assertEqual(hero(self.dump()), (row, col))
        self.page.js("fakePad.axes = [0, 0, 0, 0]; return padRead()")
        # Along the way the hero came, and back (x, then y downwards).
        for axis, value, dr, dc in ((0, 1, 0, 1), (0, -1, 0, -1), (1, 1, 1, 0), (1, -1, -1, 0)):
            if not safe(grid, row + dr, col + dc):
                continue
            for push, at in ((value, (row + dr, col + dc)), (-value, (row, col))):
                self.page.js("return padStick(arguments[0], arguments[1])", axis, push * 0.8)
                self.page.wait_for("kestrel.dump().includes('hero row=%d col=%d ')" % at)
            return
        self.fail("no free cell beside the hero")

    def test_3_buttonsAnswerTheWindows(self):
        focused = "document.querySelector('#%s button.focused')?.dataset.name"
        shown = "!document.getElementById('%s').hidden"
        steps = [
            # What is done, then what the page shows.
            ("back: F1, the rules", lambda: self.tap(BACK), shown % "rules"),
            ("south: Enter on Play !", lambda: self.tap(SOUTH), "!(%s)" % (shown % "rules")),
            ("the Exit command", lambda: self.page.js("kestrel.command(1)"), shown % "exiter1"),
            ("right: Tab", lambda: self.tap(RIGHT), "%s === 'yes'" % (focused % "exiter1")),
            ("up: Shift+Tab", lambda: self.tap(UP), "%s === 'BitBtn1'" % (focused % "exiter1")),
            ("down: Tab", lambda: self.tap(DOWN), "%s === 'yes'" % (focused % "exiter1")),
            ("left: Shift+Tab", lambda: self.tap(LEFT), "%s === 'BitBtn1'" % (focused % "exiter1")),
            ("south: Enter on No", lambda: self.tap(SOUTH), "!(%s)" % (shown % "exiter1")),
            ("the Exit command", lambda: self.page.js("kestrel.command(1)"), shown % "exiter1"),
            ("east: Escape", lambda: self.tap(EAST), "!(%s)" % (shown % "exiter1")),
            # The hero is away from the start, with the pistol.
            ("start: F2, a new labyrinth", lambda: self.tap(START),
             "kestrel.dump().includes('hero row=%d col=%d ') && kestrel.dump().includes('havePistol=0')"
             % self.start),
        ]
        for what, act, shows in steps:
            with self.subTest(what):
                act()
                self.page.wait_for(shows, seconds=5)

    def test_4_aHeldDirectionRepeats(self):
        self.page.js("kestrel.command(1)")
        self.page.wait_for("!document.getElementById('exiter1').hidden")
        self.page.js("window.focusMoves = 0; kestrel.watch('focusButton', () => ++focusMoves)")
        self.set_button(DOWN, True)
        self.page.js("return new Promise(r => setTimeout(r, 900))")
        self.set_button(DOWN, False)
        self.page.js("return new Promise(r => setTimeout(r, 100))")
        moves = self.page.js("return focusMoves")
        # The press, then after half a second about 30 a second.
        self.assertGreaterEqual(moves, 4)
        self.page.js("return new Promise(r => setTimeout(r, 300))")
        self.assertEqual(self.page.js("return focusMoves"), moves)
        self.tap(EAST)
        self.page.wait_for("document.getElementById('exiter1').hidden")


class PadWatch(unittest.TestCase):
    """The page listens for gamepads only while in use (Chromium polls the
    devices while a page listens): left alone it stops, and a key or the
    mouse starts it again; a pad about keeps it listening."""

    @classmethod
    def setUpClass(cls):
        cls.page = Page(SITE, clock=CLOCK)
        cls.page.js("window.padReads = 0;"
                    "Object.defineProperty(navigator, 'getGamepads', {configurable: true,"
                    " value: () => { ++padReads; return window.fakePad ? [fakePad] : []; }});")

    @classmethod
    def tearDownClass(cls):
        cls.page.close()

    def left_alone(self):
        self.page.js("kestrel.pads.leftAlone()")
        self.page.wait_for("!kestrel.pads.listening", seconds=2)

    def reads_after_connect(self):
        """getGamepads calls made for a connected event, two frames on."""
        return self.page.js(
            "const before = padReads; dispatchEvent(new Event('gamepadconnected'));"
            "return new Promise(r => requestAnimationFrame(() => requestAnimationFrame("
            "  () => r(padReads - before))));")

    def test_1_leftAloneItStopsAndInputStartsItAgain(self):
        self.assertTrue(self.page.js("return kestrel.pads.listening"))
        body = self.page.browser.find_element(By.TAG_NAME, "body")
        uses = [
            ("a key", lambda: self.page.keys(Keys.SHIFT)),
            ("the mouse", lambda: ActionChains(self.page.browser).move_to_element_with_offset(
                body, 3, 3).move_by_offset(5, 5).perform()),
        ]
        for what, use in uses:
            with self.subTest(what):
                self.left_alone()
                self.assertEqual(self.reads_after_connect(), 0)
                use()
                self.page.wait_for("kestrel.pads.listening", seconds=2)
                self.assertGreater(self.reads_after_connect(), 0)

    def test_2_aPadAboutKeepsItListening(self):
        self.page.js(FAKE_PAD)
        self.page.js("return padRead()")
        self.page.js("kestrel.pads.leftAlone()")
        self.page.js("return new Promise(r => setTimeout(r, 300))")
        self.assertTrue(self.page.js("return kestrel.pads.listening"))


class Touch(unittest.TestCase, Controls):
    @classmethod
    def setUpClass(cls):
        cls.browser = chromium()
        cls.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})
        cls.page = Page(SITE, clock=CLOCK, browser=cls.browser)
        cls.page.wait_for("kestrel.dump().length > 0")

    @classmethod
    def tearDownClass(cls):
        cls.page.close()
        cls.browser.quit()

    def touch(self, button, kind):
        self.fingers(kind, "#touchpad [data-button='%s']" % button)

    def fingers(self, kind, *selectors):
        """The fingers down (touchStart) on the middles of the elements, or
        all of them lifted (touchEnd)."""
        points = [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(self.page.js(
            "return arguments[0].map(s => { const r = document.querySelector(s).getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]; })", selectors))]
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": points if kind == "touchStart" else []})

    def test_1_theControlsShowBesideTheWindowsWhichKeepTheirSize(self):
        self.assertFalse(self.page.js("return document.getElementById('touchpad').hidden"))
        rects = ("return ['Form1', 'playfield', 'touchpad'].map(id => {"
                 "const r = document.getElementById(id).getBoundingClientRect();"
                 "return [r.left, r.top, r.right, r.bottom]; })")
        main, field, pad = self.page.js(rects)
        self.assertTrue(pad[0] >= main[2] or pad[1] >= main[3], (main, pad))
        with Page(SITE, clock=CLOCK) as plain:
            self.assertTrue(plain.js("return document.getElementById('touchpad').hidden"))
            # Centred with the controls or alone, at one scale on this screen.
            size = lambda r: [r[2] - r[0], r[3] - r[1]]
            self.assertEqual([size(r) for r in plain.js(rects)[:2]], [size(main), size(field)])

    def tap(self, button):
        self.touch(button, "touchStart")
        self.touch(button, "touchEnd")

    def test_2_tapsWalkToThePistolAndFire(self):
        self.walk_to_the_pistol_and_fire(self.tap, lambda: self.tap(FIRE))

    def test_3_anArrowLetGoWhileTheGameWaitsIsLetGoOnceItNoLongerDoes(self):
        # An arrow pressed (one step), and a second finger on the playfield
        # that brings its message box; both are lifted under it, which stays
        # up past the arrow's first repeat. Once it is answered the hero
        # stands (a repeat that was due then may still come).
        self.page.js("kestrel.command(0)")  # a new game: the hero at his start
        dump = self.dump()
        grid, (row, col) = section(dump, "grid"), hero(dump)

        def run(move):  # the safe cells that way
            _, dr, dc = MOVES[move]
            steps = 0
            while safe(grid, row + (steps + 1) * dr, col + (steps + 1) * dc):
                steps += 1
            return steps
        move = max(MOVES, key=run)
        self.assertGreaterEqual(run(move), 4, "no room to walk for this clock")
        _, dr, dc = MOVES[move]
        arrow = "#touchpad [data-button='%s']" % move
        self.fingers("touchStart", arrow)
        self.fingers("touchStart", arrow, "#playfield")
        self.page.wait_for("!document.getElementById('box').hidden")
        self.fingers("touchEnd")
        stood = hero(self.dump())
        self.assertEqual(stood, (row + dr, col + dc))  # the press's own step
        self.page.js("return new Promise(r => setTimeout(r, 700))")  # as long as it stays up
        self.fingers("touchStart", "#box button")
        self.fingers("touchEnd")
        self.page.wait_for("document.getElementById('box').hidden")
        self.page.js("return new Promise(r => setTimeout(r, 1000))")
        self.assertIn(hero(self.dump()), [stood, (stood[0] + dr, stood[1] + dc)])
        self.assertEqual(state(self.dump(), "trials"), "3")


if __name__ == "__main__":
    SITE = sys.argv.pop(1)
    unittest.main()
