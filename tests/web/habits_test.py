"""The page behaves as a window system's windows, not as a document, in a
headless Chromium by real input: nothing of the game selects as text, no
browser context menu opens over it, a reload asks first only while a game is
under way, the disabled main window keeps its colours but for the menu
bar's greyed captions, the end message is a readable box in sight, and on a
touch screen the close boxes, menu captions and items take a finger without
anything drawn moving.

    habits_test.py SITE_FOLDER [unittest arguments]
"""
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from flows_test import InOneBrowser, Player
from harness import Page, chromium

SITE = None
CLOCK = 1000
FINGER = 44  # CSS pixels


class Habits(InOneBrowser):

    def page(self):
        page = Page(SITE, clock=CLOCK, browser=self.browser)
        page.wait_for("kestrel.dump().length > 0")
        return page

    def test_nothingOfTheGameSelectsAsText(self):
        with self.page() as page:
            selected = "return getSelection().toString().trim()"
            player = Player(page)
            for selector in ("#statusbar span", "#menubar .caption", "#Form1 .title span",
                             "#aboutbox1 .control.text", "#aboutbox1 .title span"):
                if selector.startswith("#aboutbox1") and not player.shown("aboutbox1"):
                    player.run(["menu", "help.about"])
                with self.subTest(selector):
                    element = self.browser.find_element("css selector", selector)
                    ActionChains(self.browser).double_click(element).perform()
                    self.assertEqual(page.js(selected), "")
                    ActionChains(self.browser).click_and_hold(element).move_by_offset(150, 30) \
                        .release().perform()
                    self.assertEqual(page.js(selected), "")
            ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
                .perform()
            self.assertEqual(page.js(selected), "")

    def test_noBrowserContextMenuOverTheGame(self):
        with self.page() as page:
            Player(page).run(["key", "f1"])
            page.js("window.menus = [];"
                    "addEventListener('contextmenu', e => menus.push(e.defaultPrevented))")
            targets = ("#playfield", "#statusbar", "#menubar .caption", "#Form1 .title",
                       "#rules .title", "#rules button.control", "#rules .client")
            for selector in targets:
                element = self.browser.find_element("css selector", selector)
                ActionChains(self.browser).context_click(element).perform()
            self.assertEqual(page.js("return menus"), [True] * len(targets))

    @staticmethod
    def asks(page):
        """Whether the page asks before it goes: its answer to the event a
        reload or close sends first. (This Chromium under chromedriver
        unloads without showing the question in any prompt setting tried,
        so the answer is read as the browser reads it.)"""
        return page.js("const e = new Event('beforeunload', {cancelable: true});"
                       "dispatchEvent(e); return e.defaultPrevented")

    def test_aReloadAsksOnlyWhileAGameIsUnderWay(self):
        with self.page() as page:
            # A key the game does not take and a click beside the windows:
            # the page has had the player's attention, the game no input.
            page.keys("a")
            click = ActionBuilder(self.browser)
            corner = page.js("return [innerWidth - 4, innerHeight - 4]")
            click.pointer_action.move_to_location(*corner).click()
            click.perform()
            self.assertTrue(page.js("return navigator.userActivation.hasBeenActive"))
            self.assertFalse(self.asks(page))
            player = Player(page)
            player.run(["key", "up"])
            self.assertTrue(self.asks(page))
            # The program's end: nothing left to lose.
            player.run(["menu", "game.exit"])
            self.assertTrue(self.asks(page))
            player.run(["press", "exiter1.yes"])
            page.wait_for("!document.getElementById('ended').hidden")
            self.assertFalse(self.asks(page))
        # Every input counts: a menu's command by the mouse.
        with self.page() as page:
            Player(page).run(["menu", "help.about"])
            self.assertTrue(self.asks(page))

    def test_theDisabledMainWindowKeepsItsColoursButTheMenuCaptions(self):
        with self.page() as page:
            look = ("const main = document.getElementById('Form1');"
                    "return [getComputedStyle(main).filter, main.classList.contains('disabled'),"
                    "  [...document.querySelectorAll('#menubar .caption')]"
                    "    .map(c => getComputedStyle(c).color)]")
            filter_, disabled, captions = page.js(look)
            self.assertEqual((filter_, disabled), ("none", False))
            self.assertEqual(set(captions), {"rgb(0, 0, 0)"})
            Player(page).run(["menu", "help.about"])
            self.assertIn("main enabled=0", page.js("return kestrel.dump()"))
            filter_, disabled, captions = page.js(look)
            self.assertEqual((filter_, disabled), ("none", True))
            # Qt's disabled text (Fusion's palette).
            self.assertEqual(set(captions), {"rgb(190, 190, 190)"})

    def test_theEndMessageIsABoxInSight(self):
        for width, height in ((1024, 768), (360, 640)):
            with self.subTest(size=(width, height)):
                self.browser.set_window_size(width, height)
                with self.page() as page:
                    player = Player(page)
                    player.run(["menu", "game.exit"])
                    player.run(["press", "exiter1.yes"])
                    page.wait_for("!document.getElementById('ended').hidden")
                    box, lines, viewport = page.js(
                        "const e = document.getElementById('ended'), r = e.getBoundingClientRect();"
                        "const text = document.createRange();"
                        "text.selectNodeContents(e.querySelector('p'));"
                        "const tops = new Set([...text.getClientRects()].map(l => Math.round(l.top)));"
                        "return [[r.left, r.top, r.right, r.bottom], tops.size,"
                        "        [innerWidth, innerHeight]]")
                    left, top, right, bottom = box
                    self.assertEqual(lines, 1)  # "The game has ended." on one line
                    self.assertGreaterEqual(left, 0)
                    self.assertGreaterEqual(top, 0)
                    self.assertLessEqual(right, viewport[0])
                    self.assertLessEqual(bottom, viewport[1])
                    # In the middle, where the game was.
                    self.assertAlmostEqual((left + right) / 2, viewport[0] / 2, delta=2)
                    self.assertAlmostEqual((top + bottom) / 2, viewport[1] / 2, delta=2)
                    player.click("#ended a")
                    page.wait_for("window.kestrel && kestrel.loaded && kestrel.dump().length > 0", 60)
        self.browser.set_window_size(1024, 768)

    # What a finger's tap at each point would reach, by element.
    HITS = ("const [x0, y0, dx, dy, n] = arguments;"
            "return Array.from({length: n}, (_, i) => {"
            "  const e = document.elementFromPoint(x0 + i * dx, y0 + i * dy);"
            "  const t = e && e.closest('.close, .caption, .item');"
            "  if (!t) return null;"
            "  if (t.classList.contains('close')) return t.closest('.window').id + '.close';"
            "  return t.classList.contains('caption') ? t.closest('.menu').dataset.name : t.dataset.name;"
            "})")

    def hit_extent(self, page, selector, index=0):
        """The element's drawn box (CSS pixels) and the length of the lines
        through its middle, across and down, over which a tap reaches it."""
        rect = page.js("const r = document.querySelectorAll(arguments[0])[arguments[1]]"
                       "  .getBoundingClientRect(); return [r.left, r.top, r.width, r.height]",
                       selector, index)
        x, y = rect[0] + rect[2] / 2, rect[1] + rect[3] / 2
        extent = []
        for dx, dy in ((1, 0), (0, 1)):
            hits = page.js(self.HITS, x - 60 * dx, y - 60 * dy, dx, dy, 121)
            me = hits[60]
            self.assertIsNotNone(me, selector)
            extent.append(sum(1 for h in hits if h == me))
        return rect, extent

    def drawn(self, page):
        return page.js("return [...document.querySelectorAll('.title .close, #menubar .caption,"
                       "  #menubar .item, #menubar .menu')]"
                       ".map(e => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight])")

    def test_onATouchScreenSmallTargetsTakeAFinger(self):
        with self.page() as page:
            mouse = self.drawn(page)
            down = self.hit_extent(page, "#menubar .caption")[1][1]
            self.assertLess(down, FINGER - 10)  # with a mouse, what is drawn
        touch = chromium()
        try:
            touch.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                  {"enabled": True, "maxTouchPoints": 5})
            touch.set_window_size(1600, 1200)  # a page scaled up: a finger is fewer of its pixels
            with Page(SITE, clock=CLOCK, browser=touch) as page:
                page.wait_for("kestrel.dump().length > 0")
                self.assertTrue(page.js("return matchMedia('(any-pointer: coarse)').matches"))
                self.assertGreater(page.js("return kestrel.scale"), 1.2)
                self.assertEqual(self.drawn(page), mouse)
                for selector in ("#menubar .caption", "#rules .title .close"):
                    if selector.startswith("#rules"):
                        Player(page).run(["key", "f1"])
                    for index in range(len(page.js("return document.querySelectorAll(arguments[0])",
                                                   selector))):
                        with self.subTest(selector, index=index):
                            rect, (across, down) = self.hit_extent(page, selector, index)
                            self.assertGreaterEqual(down, FINGER - 1)
                            if selector.endswith(".close"):
                                self.assertGreaterEqual(across, FINGER - 1)
                                self.assertLessEqual(max(across, down), FINGER + 2)
                            else:
                                self.assertGreaterEqual(across, rect[2] - 1)
                # An open menu: every row of it, frame and separators
                # included, reaches an item, each the one drawn there; the
                # last one reaches a finger's length down.
                Player(page).run(["press", "rules.Button1"])
                page.js("document.querySelector('#menubar .caption').click()")
                items = page.js("return [...document.querySelectorAll('#menubar .menu.open .item')]"
                                ".map(e => { const r = e.getBoundingClientRect();"
                                "  return [e.dataset.name, r.left, r.top, r.width, r.height]; })")
                frame = page.js("const r = document.querySelector('#menubar .menu.open .items')"
                                ".getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]")
                hits = page.js(self.HITS, frame[0] + 1, frame[1] + 0.5, 0, 1, int(frame[3] - frame[1]))
                self.assertNotIn(None, hits)
                self.assertEqual(list(dict.fromkeys(hits)), [i[0] for i in items])
                for name, left, top, width, height in items:
                    self.assertEqual(page.js(self.HITS, left + width / 2, top + height / 2, 0, 0, 1),
                                     [name])
                name, left, top = items[-1][:3]
                below = page.js(self.HITS, left + 10, top + 0.5, 0, 1, 2 * FINGER)
                self.assertGreaterEqual(below.count(name), FINGER - 1)
        finally:
            touch.quit()


if __name__ == "__main__":
    SITE = sys.argv.pop(1)
    unittest.main()
