"""The game's page in a headless Chromium: the labyrinth the core lays out
for the clock given, real keys that play, a window flow, and the sound.

    page_test.py SITE_FOLDER REPLAY_CORE_JS [unittest arguments]

REPLAY_CORE_JS is kestrel-mazes-replay-core built for node: the game alone,
which prints what the desktop's replay driver prints (scenarios.core.*).
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

from harness import ROOT, Page, chromium

SITE = REPLAY_CORE = None
CLOCK = 12 * 3600 * 1000
CELL, LEFT, TOP = 16, 4, 4  # the playfield's cells and where it lies in the window


def section(dump, name):
    """A block of the replay's dump: the rows after the line `name`."""
    lines = dump.splitlines()
    start = lines.index(name) + 1
    rows = []
    for line in lines[start:]:
        if not line or line[0] not in ".#?EXITPK^*G":
            break
        rows.append(line)
    return rows


def replay_core(script):
    with tempfile.NamedTemporaryFile("w", suffix=".replay", delete=False) as f:
        f.write(script)
    try:
        # In the source tree, where the game finds snd/.
        return subprocess.run(["node", REPLAY_CORE, f.name], check=True, capture_output=True,
                              text=True, timeout=60, cwd=ROOT).stdout
    finally:
        os.unlink(f.name)


def step(page):
    """A real arrow key towards a free cell beside the hero; waits until the
    hero stands there, and gives where (left, top in the window)."""
    grid = section(page.js("return kestrel.dump()"), "grid")
    hero = page.js("const h = document.getElementById('hero');"
                   "return [parseInt(h.style.left), parseInt(h.style.top)]")
    col, row = (hero[0] - LEFT) // CELL, (hero[1] - TOP) // CELL
    moves = [("\ue013", 0, -1), ("\ue015", 0, 1), ("\ue012", -1, 0), ("\ue014", 1, 0)]
    key, dx, dy = next(m for m in moves
                       if 0 <= row + m[2] < len(grid) and 0 <= col + m[1] < len(grid[0])
                       and grid[row + m[2]][col + m[1]] == ".")
    page.keys(key)
    moved = [hero[0] + dx * CELL, hero[1] + dy * CELL]
    page.wait_for("parseInt(document.getElementById('hero').style.left) === %d &&"
                  "parseInt(document.getElementById('hero').style.top) === %d" % tuple(moved))
    return moved


class Page_(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = Page(SITE, clock=CLOCK)
        cls.page.wait_for("kestrel.dump().length > 0")

    @classmethod
    def tearDownClass(cls):
        cls.page.close()

    def dump(self):
        return self.page.js("return kestrel.dump()")

    def test_1_theCanvasShowsTheLabyrinthTheDesktopLaysOutForTheClock(self):
        expected = section(replay_core("clock %d\nstart\ndump\n" % CLOCK), "picture")
        self.assertEqual(section(self.dump(), "picture"), expected)
        width, height, rgba = self.page.pixels()
        self.assertEqual((width, height), (512, 352))

        def cell(row, col):
            return b"".join(rgba[((row * CELL + y) * width + col * CELL) * 4:
                                 ((row * CELL + y) * width + col * CELL + CELL) * 4]
                            for y in range(CELL))
        # Tile for tile: every glyph is one picture, and no two glyphs share one.
        pictures = {}
        for row, glyphs in enumerate(expected):
            for col, glyph in enumerate(glyphs):
                pictures.setdefault(glyph, set()).add(cell(row, col))
        for glyph, seen in pictures.items():
            self.assertEqual(len(seen), 1, "cells of %r differ" % glyph)
        self.assertEqual(len({next(iter(s)) for s in pictures.values()}), len(pictures))
        self.assertEqual(set(next(iter(pictures["."]))[i] for i in range(0, CELL * CELL * 4, 4)), {0})

    def test_2_realKeysMoveTheHero(self):
        hero = self.page.js("const h = document.getElementById('hero');"
                            "return [parseInt(h.style.left), parseInt(h.style.top)]")
        moved = step(self.page)
        self.assertIn("left=%d top=%d" % tuple(moved), self.dump())
        dx, dy = (moved[0] - hero[0]) // CELL, (moved[1] - hero[1]) // CELL
        at = ("parseInt(document.getElementById('hero').style.left) === %d &&"
              "parseInt(document.getElementById('hero').style.top) === %d")
        # Back with the keypad's arrow the other way (Num Lock off), as the
        # browser hands it on: the arrow's key, on the keypad.
        back = {(0, -1): ("ArrowDown", "Numpad2", 40), (0, 1): ("ArrowUp", "Numpad8", 38),
                (-1, 0): ("ArrowRight", "Numpad6", 39), (1, 0): ("ArrowLeft", "Numpad4", 37)}
        name, code, number = back[(dx, dy)]
        for kind in ("rawKeyDown", "keyUp"):
            self.page.browser.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": name, "code": code, "windowsVirtualKeyCode": number,
                "isKeypad": True})
        self.page.wait_for(at % tuple(hero))
        self.assertIn("left=%d top=%d" % tuple(hero), self.dump())

    def test_3_F1OpensTheRulesAndItsButtonLeadsBackToPlay(self):
        self.page.keys("\ue031")  # F1
        self.page.wait_for("!document.getElementById('rules').hidden")
        self.page.browser.find_element("css selector", "#rules button.control").click()
        self.page.wait_for("document.getElementById('rules').hidden")

    def test_4_theMusicPlaysAndAnEffectSoundsToItsEnd(self):
        self.page.wait_for("kestrel.audio && kestrel.audio.state === 'running'")
        self.page.wait_for("kestrel.players.music && kestrel.players.music.playing()")
        start = self.page.audio_clock()
        self.assertGreater(self.page.wait_for("kestrel.level()"), 0)
        self.page.js("window.shot = kestrel.play('snd\\\\Criterr.wav')")
        self.page.wait_for("!shot.playing()", seconds=10)
        self.assertGreater(self.page.audio_clock(), start)
        # Played again after its end: from its start.
        self.page.js("shot.play()")
        self.assertTrue(self.page.js("return shot.playing() && shot.position() < 0.1"))

    def test_6_thePageFitsTheBrowserWindowByWholeFactors(self):
        browser = self.page.browser
        try:
            for size, scale in (((1400, 1100), 2), ((900, 600), 1), ((2000, 1500), 3)):
                with self.subTest(size=size):
                    browser.set_window_size(*size)
                    self.page.wait_for("kestrel.scale === %d" % scale)
                    width = self.page.js(
                        "return document.getElementById('playfield').getBoundingClientRect().width")
                    self.assertEqual(width, 512 * scale)
        finally:
            browser.set_window_size(1024, 768)

    def test_7_theMusicSwitchSilencesTheMusicAndBringsItBack(self):
        MUSIC = 3  # app::Command::music
        self.page.wait_for("kestrel.players.music.playing()")
        self.page.js("kestrel.command(%d)" % MUSIC)
        self.assertIn("switches sounds=1 music=0", self.dump())
        self.assertFalse(self.page.js("return kestrel.players.music.playing()"))
        self.page.wait_for("kestrel.level() === 0")
        at = self.page.js("return kestrel.players.music.position()")
        self.page.js("kestrel.command(%d)" % MUSIC)
        self.assertIn("switches sounds=1 music=1", self.dump())
        self.page.wait_for("kestrel.players.music.playing() && kestrel.level() > 0")
        # Resumed where it was paused, not from the start.
        self.assertGreaterEqual(self.page.js("return kestrel.players.music.position()"), at)

    def test_8_eachWindowAndControlLiesWhereTheLayoutTableHasIt(self):
        table = self.page.js("return kestrel.layout")
        # The table as the page was handed it, spot-checked against its source.
        rules = table["windows"][6]
        self.assertEqual((rules["name"], rules["caption"], rules["client"], rules["background"]),
                         ("rules", "Rules of the game", [552, 366], [0, 0, 160]))
        yes = next(c for c in table["windows"][3]["controls"] if c["name"] == "yes")
        self.assertEqual((yes["box"], yes["text"], yes["isDefault"]), ([165, 70, 75, 25], "&Yes", True))
        # Each secondary window shown (as the page shows it, the game left
        # alone), measured, and hidden again.
        measure = """
            const [index, names] = arguments;
            const w = document.getElementById(names[index]);
            kestrel.ui.showWindow(index, 1);
            const scale = kestrel.scale;
            const client = w.querySelector('.client').getBoundingClientRect();
            const at = r => [r.left - client.left, r.top - client.top, r.width, r.height]
                .map(v => Math.round(v / scale));
            const result = {
                caption: w.querySelector('.title span').textContent,
                client: [Math.round(client.width / scale), Math.round(client.height / scale)],
                background: getComputedStyle(w.querySelector('.client')).backgroundColor,
                controls: [...w.querySelectorAll('.client > .control')].map(
                    c => [c.dataset.name, at(c.getBoundingClientRect()), c.textContent]),
            };
            kestrel.ui.showWindow(index, 0);
            return result;"""
        names = [w["name"] for w in table["windows"]]
        for index, window in enumerate(table["windows"][1:], 1):
            with self.subTest(window=window["name"]):
                seen = self.page.js(measure, index, names)
                self.assertEqual(seen["caption"], window["caption"])
                self.assertEqual(seen["client"], window["client"])
                # The table's colour, or the desktop's button face.
                self.assertEqual(seen["background"],
                                 "rgb(%d, %d, %d)" % tuple(window["background"] or (239, 239, 239)))
                # In the table's order, each at its rectangle; texts exact,
                # a button's caption without its ampersand.
                self.assertEqual([(n, box) for n, box, _ in seen["controls"]],
                                 [(c["name"], c["box"]) for c in window["controls"]])
                for (name, _, text), c in zip(seen["controls"], window["controls"]):
                    if c["kind"] in (0, 1):
                        self.assertEqual(text, c["text"], name)
                    elif c["kind"] in (2, 3, 4):
                        self.assertTrue(text.endswith(c["text"].replace("&", "")), name)
        # The status bar's panels at the table's widths, the last one taking
        # the rest of the bar with its text centred; each frame two pixels
        # short of its panel's right and top.
        seen = self.page.js(
            "const bar = document.getElementById('statusbar').getBoundingClientRect();"
            "return [...document.querySelectorAll('#statusbar > span')].map(p => {"
            "  const r = p.getBoundingClientRect();"
            "  return [[r.left - bar.left, r.top - bar.top, r.width, r.height].map(v => Math.round(v / kestrel.scale)),"
            "          getComputedStyle(p).textAlign]; })")
        bar = next(c for c in table["windows"][0]["controls"] if c["name"] == "StatusBar1")["box"]
        left, expected = 0, []
        for panel in table["panels"]:
            width = panel["width"] or bar[2] - left
            expected.append([[left, 2, width - 2, bar[3] - 2], "center" if panel["centre"] else "left"])
            left += width
        self.assertEqual(seen, expected)
        self.assertEqual(expected[-1][0][2], 521 - 325 - 2)
        # Each panel's text of a new game fits inside its frame, as the
        # desktop's narrowed Tahoma does ("Additional trials: 3" most tightly).
        for text, width, room in self.page.js(
                "return [...document.querySelectorAll('#statusbar > span')].map(p =>"
                " [p.textContent, p.firstChild.getBoundingClientRect().width / kestrel.scale, p.clientWidth])"):
            with self.subTest(panel=text):
                self.assertLessEqual(width, room - 1)
        # A picture's pixels come from the game's: the face's bottom-left
        # pixel, its transparent colour, is left out in the exit question.
        alpha = self.page.js(
            "kestrel.ui.showWindow(3, 1);"
            "const c = document.querySelector('#exiter [data-name=Image1] canvas');"
            "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "kestrel.ui.showWindow(3, 0);"
            "return [c.width, c.height, d[(15 * 16) * 4 + 3], Math.max(...d.filter((v, i) => i % 4 === 3))]")
        self.assertEqual(alpha, [16, 16, 0, 255])
        # The stock buttons' glyphs are drawn from the table's strokes: the
        # No button's red, the Yes button's green, on 16 x 16 pixels.
        glyphs = self.page.js(
            "kestrel.ui.showWindow(3, 1);"
            "const out = ['BitBtn1', 'yes'].map(name => {"
            "  const c = document.querySelector('#exiter [data-name=' + name + '] canvas.glyph');"
            "  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "  const opaque = []; for (let i = 0; i < d.length; i += 4) if (d[i + 3] === 255) opaque.push([d[i], d[i + 1], d[i + 2]]);"
            "  const r = c.getBoundingClientRect();"
            "  return [Math.round(r.width / kestrel.scale), Math.round(r.height / kestrel.scale),"
            "          opaque.length, [...new Set(opaque.map(p => p.join(',')))]]; });"
            "kestrel.ui.showWindow(3, 0); return out;")
        for (width, height, opaque, colours), colour in zip(glyphs, ("200,0,0", "0,128,0")):
            self.assertEqual((width, height), (16, 16))
            self.assertGreater(opaque, 200)
            self.assertEqual(colours, [colour])

    def test_9_theMenuBarShowsTheTableAndItsShortcuts(self):
        menus = self.page.js(
            "return [...document.querySelectorAll('#menubar .menu')].map(m => ["
            " m.querySelector('.caption').innerHTML,"
            " [...m.querySelectorAll('.item')].map(i => [i.dataset.name, i.textContent,"
            "  i.classList.contains('checked')])])")
        self.assertEqual(menus, [
            ["<u>G</u>ame", [["Newlabyrinth1", "Another labyrinthF2", False],
                             ["Exit1", "Exit", False]]],
            ["<u>O</u>ptions", [["Sound1", "Sounds", True], ["Music1", "DOOM Music", True]]],
            ["<u>H</u>elp", [["Rulesofthegame1", "Rules of the gameF1", False],
                             ["About1", "About", False]]],
        ])

    def test_9a_theMenusWorkFromTheKeyboard(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys

        def alt(letter, *then):
            chain = ActionChains(self.page.browser).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT)
            chain.send_keys(*then).perform()

        def state():
            dump = self.page.js("return kestrel.dump()")
            return (self.page.js("return [...document.querySelectorAll('#menubar .menu.open')]"
                                 ".map(m => m.dataset.name)"),
                    next(line for line in dump.splitlines() if line.startswith("switches")),
                    next(line for line in dump.splitlines() if line.startswith("hero")))

        _, switches, hero = state()
        self.assertEqual(switches, "switches sounds=1 music=1")
        cases = [
            # Keys, the menus open after them, the switches after them.
            (("o", "s"), [], "switches sounds=0 music=1"),            # an item's access letter
            (("o", Keys.ENTER), [], "switches sounds=1 music=1"),      # the first item
            (("o", Keys.DOWN, Keys.UP, Keys.DOWN), ["Options1"], "switches sounds=1 music=1"),
            ((None, Keys.ENTER), [], "switches sounds=1 music=0"),     # the item moved to
            (("o", Keys.DOWN, Keys.ENTER), [], "switches sounds=1 music=1"),
            (("o", Keys.UP, Keys.ENTER), [], "switches sounds=1 music=0"),  # up from the first: the last
            (("g", Keys.LEFT), ["N2"], "switches sounds=1 music=0"),        # left from the first: the last
            ((None, Keys.LEFT, Keys.UP, Keys.ENTER), [], "switches sounds=1 music=1"),
            (("h", Keys.LEFT), ["Options1"], "switches sounds=1 music=1"),
            ((None, Keys.RIGHT, Keys.RIGHT), ["N1"], "switches sounds=1 music=1"),  # across, wrapping
            ((None, Keys.DOWN, Keys.ESCAPE), [], "switches sounds=1 music=1"),
        ]
        for keys, menus, expected in cases:
            with self.subTest(keys=keys):
                if keys[0]:
                    alt(keys[0], *keys[1:])
                else:
                    self.page.keys(*keys[1:])
                self.assertEqual(state(), (menus, expected, hero))  # the hero never moved
        alt("h", "r")  # Help, Rules of the game
        self.page.wait_for("!document.getElementById('rules').hidden")
        self.assertEqual(state()[0], [])
        alt("g")  # the main window has not the keyboard: no menu opens
        self.assertEqual(state()[0], [])
        self.page.browser.find_element("css selector", "#rules button.control").click()
        self.page.wait_for("document.getElementById('rules').hidden")

    def test_9b_theWindowsFacesComeWithTheSiteAndDrawTheirTexts(self):
        faces = self.page.js(
            "return Promise.all([...document.fonts].map(f => f.load().then("
            "  () => [f.family.replace(/\"/g, ''), f.weight, f.status], () => [f.family, f.weight, 'error'])))")
        self.assertEqual(sorted(tuple(f) for f in faces), sorted([
            ("Tahoma", "normal", "loaded"), ("Tahoma", "bold", "loaded"), ("Cousine", "normal", "loaded"),
            ("Tinos", "normal", "loaded"), ("Tinos", "bold", "loaded"), ("Comic Neue", "normal", "loaded")]))
        # Every font of the table draws its text: a face the browser cannot
        # draw at that size (a bitmap one) would leave the canvas empty.
        fonts = {(f["face"], f["pixels"], f["bold"]) for f in self.fonts_of_the_table()}
        for face, pixels, bold in sorted(fonts):
            with self.subTest(face=face, pixels=pixels, bold=bold):
                ink = self.page.js(
                    "const c = document.createElement('canvas'); c.width = 200; c.height = 80;"
                    "const g = c.getContext('2d'); g.font = kestrel.cssFont(arguments[0]);"
                    "g.fillText('Yes No OK', 4, 60);"
                    "return g.getImageData(0, 0, 200, 80).data.filter((v, i) => i % 4 === 3 && v).length",
                    {"face": face, "pixels": pixels, "bold": bold})
                self.assertGreater(ink, 20)

    def fonts_of_the_table(self):
        table = self.page.js("return kestrel.layout")
        yield table["statusFont"]
        for window in table["windows"]:
            if window.get("font"):
                yield window["font"]
            for control in window.get("controls", []):
                if control.get("font"):
                    yield control["font"]

    def test_9c_theEntryPointsIgnoreNumbersOutOfRange(self):
        # The core's exports, as a page of another version or a console might
        # call them: a number past either end of its table changes nothing.
        before = self.dump()
        calls = ["_km_close(9)", "_km_close(-1)", "_km_press(1, 2)", "_km_press(9, 0)",
                 "_km_press(-1, 0)", "_km_focus(3, 7)", "_km_focus(7, 0)", "_km_activate(7)",
                 "_km_key(12, 0)", "_km_key(-1, 0)", "_km_command(11)", "_km_command(-1)",
                 "_km_tick(3)", "_km_tick(-1)", "_km_checked(11)", "_km_touch(5, 1)",
                 "_km_picture(11)", "_km_picture_width(-1)"]
        for call in calls:
            with self.subTest(call):
                self.page.js("Module.%s" % call)
                self.assertIsNone(self.page.js("return kestrel.error"))
                self.assertEqual(self.dump(), before)
        self.assertEqual(self.page.js("return Module._km_picture(11)"), 0)

    def test_5_everySoundDecodesAndEachPieceHasItsRenderedLength(self):
        self.page.wait_for("kestrel.soundsLoaded")
        sounds = self.page.js(
            "return Object.fromEntries(Object.entries(kestrel.sounds).map("
            "([n, s]) => [n, [s.buffer.duration, s.seconds]]))")
        self.assertEqual(sorted(sounds), sorted(
            ["Chimes.wav", "Criterr.wav", "Emgun.wav", "Gun.wav", "Gunshot.wav",
             "1.mid", "2.mid", "3.mid", "Victory.mid"]))
        for name, (duration, seconds) in sounds.items():
            with self.subTest(name):
                self.assertGreater(seconds, 0)
                # What rings after a piece's end is in its file too.
                self.assertGreaterEqual(duration, seconds - 0.01)


def scenario_keys(name):
    """The keys of a scenario script, in order, and its clock."""
    clock, keys = None, []
    with open(os.path.join(ROOT, "tests", "scenarios", name + ".replay")) as f:
        for line in f:
            words = line.split()
            if words[:1] == ["clock"]:
                clock = int(words[1])
            elif words[:1] == ["key"]:
                keys.append(words[1])
    return clock, keys


ARROWS = {"up": "\ue013", "down": "\ue015", "left": "\ue012", "right": "\ue014"}


class Play(unittest.TestCase):
    """Real keys play a scenario's way in the page: each key once the one
    before has acted and the rule check has run."""

    def play(self, name, before=None, site=None):
        """before(page), if given, acts once the page has started."""
        clock, keys = scenario_keys(name)
        self.page = Page(site or SITE, clock=clock)
        self.addCleanup(self.page.close)
        self.page.wait_for("kestrel.dump().length > 0")
        if before:
            before(self.page)
        for key in keys:
            self.page.keys(ARROWS[key])
            time.sleep(0.04)  # the rule check runs every few ms
            self.page.wait_for("!kestrel.blocked", seconds=10)
        return self.page

    def test_aWallKillsTheHeroAfterThePause(self):
        page = self.play("death_with_sound")
        page.wait_for("document.querySelectorAll('#statusbar > span')[3].textContent"
                      " === 'Additional trials: 2'")
        page.wait_for("!kestrel.blocked", seconds=10)
        self.assertIn("trials=2", page.js("return kestrel.dump()"))

    def test_aDeathSoundThatDoesNotLoadHoldsNothingUp(self):
        with tempfile.TemporaryDirectory() as site:
            site_without(site, "Criterr.wav")
            page = self.play("death_with_sound", site=site)
            page.wait_for("kestrel.dump().includes('trials=2')", seconds=10)
            page.wait_for("!kestrel.blocked", seconds=10)
            self.assertIn("Criterr.wav: 404", page.js("return kestrel.soundError"))
            page.wait_for("kestrel.soundsLoaded")

    def test_theMenusSoundsItemTogglesItsCheckAndSilencesTheEffects(self):
        def sound_item(page):
            """Chooses Options, Sounds with the mouse; whether it is checked then."""
            page.browser.find_element("css selector", "[data-name=Options1] .caption").click()
            page.browser.find_element("css selector", "[data-name=Sound1]").click()
            return page.js("return document.querySelector('[data-name=Sound1]')"
                           ".classList.contains('checked')")

        def start(page, sounds):
            # Every play the game asks of an effect's player.
            page.js("window.played = [];"
                    "kestrel.watch('sound', (p, op, f) => {"
                    "  if (op === 'play' && p !== 'music') played.push(f); });")
            if not sounds:
                self.assertFalse(sound_item(page))
                self.assertIn("switches sounds=0 music=1", page.js("return kestrel.dump()"))

        for sounds in (True, False):
            with self.subTest(sounds=sounds):
                page = self.play("death_with_sound", before=lambda p: start(p, sounds))
                page.wait_for("kestrel.dump().includes('trials=2')")
                self.assertEqual(bool(page.js("return played.length")), sounds)
                if not sounds:
                    # Chosen again, the switch and its mark come back.
                    self.assertTrue(sound_item(page))
                    self.assertIn("switches sounds=1", page.js("return kestrel.dump()"))

    def test_theGateWithTheKeyWinsAndTheVictoryWindowLeadsToANewGame(self):
        page = self.play("win_from_side")
        page.wait_for("!document.getElementById('form2').hidden")
        self.assertIn("windows form2", page.js("return kestrel.dump()"))
        page.browser.find_element("css selector", "#form2 button[data-name=Button1]").click()
        page.wait_for("document.getElementById('form2').hidden")
        self.assertIn("main enabled=1", page.js("return kestrel.dump()"))



def site_without(folder, sound, listed=True):
    """The site in folder (linked) without a sound's file (sound: its name in
    the game, as Criterr.wav); listed=False: nor in the sounds' list, as a
    site built without it."""
    site = os.path.abspath(SITE)
    with open(os.path.join(site, "sounds.json")) as f:
        sounds = json.load(f)
    entry = sounds["effects"].get(sound) or sounds["music"][sound]["file"]
    if not listed:
        sounds["effects"].pop(sound, None)
        sounds["music"].pop(sound, None)
    for name in os.listdir(site):
        if name not in ("snd", "sounds.json"):
            os.symlink(os.path.join(site, name), os.path.join(folder, name))
    with open(os.path.join(folder, "sounds.json"), "w") as f:
        json.dump(sounds, f)
    os.mkdir(os.path.join(folder, "snd"))
    for name in os.listdir(os.path.join(site, "snd")):
        if "snd/" + name != entry:
            os.symlink(os.path.join(site, "snd", name), os.path.join(folder, "snd", name))


class StartUp(unittest.TestCase):
    def test_aSoundFileThatStopsTheStartShowsItsErrorAndNothingOfTheGame(self):
        # The victory tune, the last file the start opens, once the first
        # labyrinth is laid out and its music asked for: as on the desktop,
        # only the error shows, and the program has ended.
        with tempfile.TemporaryDirectory() as site:
            site_without(site, "Victory.mid", listed=False)
            with Page(site, clock=CLOCK) as page:
                page.wait_for("!document.getElementById('box').hidden")
                self.assertEqual(page.js(
                    "const box = document.getElementById('box');"
                    "return [box.querySelector('p').textContent, box.classList.contains('error')]"),
                    ['Cannot open the sound file "snd\\Victory.mid".', True])
                page.wait_for("kestrel.soundsLoaded")
                self.assertEqual(page.js(
                    "return [document.getElementById('Form1').hidden, kestrel.ticks,"
                    " kestrel.players.music.playing(), kestrel.level()]"), [True, [0, 0, 0], False, 0])
                page.browser.find_element("css selector", "#box button").click()
                page.wait_for("document.getElementById('box').hidden")
                self.assertFalse(page.js("return document.getElementById('ended').hidden"))
                self.assertIn("main enabled=1 ended=1\n", page.js("return kestrel.dump()"))


class SlowNetwork(unittest.TestCase):
    """Every request a second late: the labyrinth is on the screen before the
    sounds have come, and what the game plays meanwhile starts once it is
    there."""

    def test_theLabyrinthComesFirstAndASoundAskedForMeanwhilePlaysOnceItIsThere(self):
        browser = chromium()
        self.addCleanup(browser.quit)
        browser.execute_cdp_cmd("Network.enable", {})
        browser.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 1000, "downloadThroughput": -1, "uploadThroughput": -1})
        page = Page(SITE, clock=CLOCK, browser=browser)
        self.addCleanup(page.close)
        page.wait_for("performance.getEntriesByName('km-first-playfield').length")
        music = "kestrel.players.music"
        # The piece the game played at its start is not there yet: not
        # playing as far as the game can tell and no length, so that nothing
        # waits for it. The effect may have come already.
        state = page.js("window.shot = kestrel.play('snd\\\\Gun.wav');"
                        "return [kestrel.soundsLoaded, %s.playing(), %s.position(), %s.seconds()]"
                        % (music, music, music))
        self.assertEqual(state, [False, False, 0, 0])
        page.wait_for("kestrel.soundsLoaded", seconds=60)
        page.wait_for("!shot.playing()", seconds=10)
        self.assertEqual(page.js("return shot.position() === kestrel.sounds['Gun.wav'].seconds"), True)
        page.wait_for("%s.position() > 0" % music)


if __name__ == "__main__":
    SITE, REPLAY_CORE = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
