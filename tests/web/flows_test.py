"""Every way between the game's windows in the page, by real input (keys,
clicks on its buttons, menu items and close boxes), against the desktop's:
a replay script is played in the page, and each of its dumps must equal the
one the game prints for that script (the scenario's expected output, or
kestrel-mazes-replay-core's for scripts written here).

    flows_test.py SITE_FOLDER REPLAY_CORE_JS [unittest arguments]

The page's timers run by themselves: each input is followed by a wait
until the rule check has run and no blocking wait holds the page, which
stands for the script's `tick rules`; ticks themselves play nothing.
Lines that start with `page:` are played in the page only, and lines that
start with `core:` given to the replay only: what the replay has no word for (the
access letters, a click on a window's caption bar) and what it stands for.
"""
import os
import sys
import time
import unittest

from selenium.common.exceptions import ElementClickInterceptedException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

import page_test
from harness import ROOT, Page, chromium

SITE = None

KEYS = {"up": Keys.ARROW_UP, "down": Keys.ARROW_DOWN, "left": Keys.ARROW_LEFT,
        "right": Keys.ARROW_RIGHT, "space": Keys.SPACE, "f1": Keys.F1, "f2": Keys.F2,
        "escape": Keys.ESCAPE, "enter": Keys.ENTER, "tab": Keys.TAB, "n": "n", "y": "y"}
MODIFIERS = {"shift": Keys.SHIFT, "ctrl": Keys.CONTROL, "alt": Keys.ALT}
# A script's menu items and the objectNames of the page's items.
MENU_ITEMS = {"game.another": "Newlabyrinth1", "game.exit": "Exit1", "options.sounds": "Sound1",
              "options.music": "Music1", "help.rules": "Rulesofthegame1", "help.about": "About1"}
WINDOW_IDS = {"main": "Form1"}


def lines(script, side):
    """The script's commands (word lists) for one side, "page" or "core"."""
    for line in script.splitlines():
        line = line.split("#", 1)[0].strip()
        for prefix in ("page:", "core:"):
            if line.startswith(prefix):
                line = line[len(prefix):].strip() if prefix == side + ":" else ""
        if line:
            yield line.split()


def core_script(script):
    """The script for the replay, its clock the one reading the page has."""
    return "".join(("clock %d" % first_clock(script) if words[0] == "clock" else " ".join(words))
                   + "\n" for words in lines(script, "core"))


def dumps(output):
    """The state blocks of a replay's output, each as its lines."""
    blocks, block = [], None
    for line in output.splitlines():
        if line == "grid":
            block = []
        if block is not None:
            block.append(line)
            if line == "end":
                blocks.append(block)
                block = None
    return blocks


def first_clock(script):
    for words in lines(script, "page"):
        if words[0] == "clock":
            return int(words[1])
    return 0


def scenario(name, upto=None):
    """A scenario's script, up to (not with) its first line that starts with
    `upto`, and its expected output (when taken whole and its clock is one
    reading, as the page's is)."""
    with open(os.path.join(ROOT, "tests", "scenarios", name + ".replay")) as f:
        text = f.read()
    if upto is not None:
        text = text[:text.index("\n" + upto) + 1]
        return text, None
    clocks = [words for words in lines(text, "core") if words[0] == "clock"]
    if any(len(words) > 2 for words in clocks):
        return text, None
    with open(os.path.join(ROOT, "tests", "scenarios", name + ".expected")) as f:
        return text, f.read()


class Player:
    """Plays a script's commands in the page as a user would."""

    def __init__(self, page):
        self.page = page
        self.browser = page.browser
        # The key presses and clicks the page has seen (WebDriver may hand
        # them over after it returns): counted as they reach the window,
        # each handled in full before the next script runs.
        page.js("window.inputSeen = 0;"
                "for (const type of ['keydown', 'click'])"
                "  addEventListener(type, () => ++inputSeen, true);")

    def dump(self):
        return self.page.js("return kestrel.dump()")

    def settle(self, seen):
        """Once the page has seen the input that followed `seen` events:
        until the rule check it woke has run (and those that follow a check
        that acted) and no blocking wait holds the page, or the program has
        ended."""
        self.page.wait_for("inputSeen > %d" % seen)
        self.page.wait_for("kestrel.settled() || !document.getElementById('ended').hidden",
                           seconds=15)

    def seen(self):
        return self.page.js("return inputSeen")

    def shown(self, window):
        return self.page.js("const w = document.getElementById(arguments[0]);"
                            "return !!w && !w.hidden", WINDOW_IDS.get(window, window))

    def click(self, selector):
        self.browser.find_element("css selector", selector).click()

    def click_at(self, element_id, x, y):
        """A mouse click at pixel (x, y) of an element, at the page's scale."""
        left, top, scale = self.page.js(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, kestrel.scale]", element_id)
        actions = ActionBuilder(self.browser)
        actions.pointer_action.move_to_location(int(left + (x + 0.5) * scale),
                                                int(top + (y + 0.5) * scale)).click()
        actions.perform()

    def answer_message(self):
        """The message box a click on the playfield brings, closed by its OK."""
        self.page.wait_for("!document.getElementById('box').hidden")
        self.click("#box button")

    def run(self, words):
        verb, args = words[0], words[1:]
        seen = self.seen()
        if verb in ("clock", "start"):
            return  # the page was opened with the clock, and started
        if verb == "key":
            chain = ActionChains(self.browser)
            for modifier in args[1:]:
                chain.key_down(MODIFIERS[modifier])
            chain.send_keys(KEYS[args[0]])
            for modifier in reversed(args[1:]):
                chain.key_up(MODIFIERS[modifier])
            chain.perform()
            seen += len(args) - 1  # each modifier's own key press
        elif verb == "wait":
            time.sleep(int(args[0]) / 1000)
            return
        elif verb == "menu":
            # The menu opens only while the main window is enabled.
            item = MENU_ITEMS[args[0]]
            menu = self.page.js("return document.querySelector('#menubar [data-name=%s]')"
                                ".closest('.menu').dataset.name" % item)
            try:
                self.click("#menubar [data-name=%s] .caption" % menu)
            except ElementClickInterceptedException:
                return  # a window lies over the menu bar: no way to it
            if self.page.js("return document.querySelector('#menubar [data-name=%s]')"
                            ".classList.contains('open')" % menu):
                self.click("#menubar [data-name=%s]" % item)
        elif verb == "close":
            window = WINDOW_IDS.get(args[0], args[0])
            boxes = self.browser.find_elements("css selector", "#%s .title .close" % window)
            # A page has no Alt+F4: a window without a close box is not
            # asked (the desktop refuses the victory and game-over
            # windows' close; the exit questions are never closed so).
            if not self.shown(window) or not boxes:
                return
            boxes[0].click()
        elif verb == "activate":
            # A click on the window's caption bar.
            self.click("#%s .title span" % WINDOW_IDS.get(args[0], args[0]))
        elif verb == "press":
            window, button = args[0].split(".")
            if not self.shown(window):
                return
            self.click("#%s button[data-name=%s]" % (window, button))
        elif verb == "click":
            if args[0] == "hero":
                self.click("#hero")
            else:
                self.click_at("playfield", int(args[1]), int(args[2]))
            self.answer_message()
        else:
            raise ValueError("no way to play %r in the page" % " ".join(words))
        self.settle(seen)

    def play(self, script):
        """The dumps the script asks for, as the page's lines."""
        seen = []
        for words in lines(script, "page"):
            if words[0] == "dump":
                seen.append(self.dump().splitlines())
            elif words[0] != "tick" and "ended=1" not in self.dump():
                self.run(words)  # after the end nothing acts
        return seen


def compared(block):
    """What of a dump the page and the desktop share: all of it but whether
    the music plays at that moment, which follows the page's real clock."""
    return [line.split(" playing=")[0] if line.startswith("music file=") else line
            for line in block]


def before_exit(name):
    return scenario(name, upto="press")[0]


# The ways between the windows. Each: a name and a script; a scenario's
# expected output where it has one for the page's clock, else the replay's.
FLOWS = [
    # The scenarios of the windows' ways, as they are.
    ("windowFlows", *scenario("window_flows")),
    ("closeBox", *scenario("close_box")),
    ("newGameF2", *scenario("new_game_f2")),
    ("gameOverExitThenNo", *scenario("game_over")),
    ("gameOverPlayAgain", *scenario("game_over_play_again")),
    ("lostThenExitQuestion", *scenario("lost_then_exit_question")),
    ("victoryPlayAgain", *scenario("victory_play_again")),
    ("victoryThenExitNo", *scenario("victory_then_exit_no")),
    ("victoryThenExitYes", *scenario("victory_then_exit_yes")),
    ("victoryCloseRefused", *scenario("victory_close_refused")),
    ("wonBehindExitQuestion", *scenario("won_behind_exit_question")),
    # Not a way between windows, but clicks: on the hero's last pixels and beside them.
    ("clickEdges", *scenario("click_edges")),
    # The rules from the menu, left by its close box; About left by OK.
    ("rulesFromTheMenuAndItsCloseBox", """clock 1000
start
menu help.rules
key up
menu help.about
dump
close rules
key up
tick rules
dump
menu help.about
key f1
press aboutbox1.Button1
key left
tick rules
dump
""", None),
    # Exit from the menu, "Yes": the program ends.
    ("exitFromTheMenuYes", """clock 1000
start
menu game.exit
press exiter1.yes
dump
""", None),
    # The close box's question answered "No"; and closing with it twice.
    ("closeBoxNo", """clock 1000
start
close main
close main
press exiter1.BitBtn1
key up
tick rules
dump
""", None),
    # The keys in the exit question: Tab and Shift+Tab, the arrows, Space
    # and Enter on the focused button; a click on the close box leaves no
    # focus behind that a key would press again.
    ("exitQuestionKeys", """clock 1000
start
menu game.exit
key tab
key tab shift
key space
dump
close main
key space
dump
close main
key right
key left
key down
key enter
dump
""", None),
    # A click gives its button the focus, which the window keeps: Enter then
    # presses "No", not "Yes" that Tab had focused.
    ("aClickGivesItsButtonTheFocus", """clock 1000
start
close main
key tab
core: key tab
press exiter1.BitBtn1
close main
key enter
dump
""", None),
    # A click on a window gives it the keys: behind the close box's question
    # Escape then does nothing, until a click on the question brings its
    # keys back.
    ("aClickedWindowTakesTheKeys", """clock 1000
start
close main
page: activate main
page: key escape
page: key enter
dump
page: activate exiter1
key escape
dump
""", None),
    # The access letters: Alt+N, then Alt+Y.
    ("exitQuestionAccessLetters", """clock 1000
start
close main
page: key n alt
core: press exiter1.BitBtn1
dump
menu game.exit
page: key y alt
core: press exiter1.yes
dump
""", None),
    # The rules and About by their only button's keys; Escape leaves them up.
    ("rulesAndAboutKeys", """clock 1000
start
key f1
key escape
key tab
dump
key enter
dump
menu help.about
key down
key space
key up
tick rules
dump
""", None),
    # The victory window by its keys; Escape answers the exit question
    # after it "No": a new game.
    ("victoryKeys", before_exit("victory_then_exit_no") + """dump
key tab
key enter
dump
key escape
dump
""", None),
    # The game-over window by its keys: "Play again".
    ("gameOverKeys", before_exit("game_over_play_again").replace("close gover\n", "") + """key right
key space
dump
""", None),
]


def play_in_page(site, browser, script, player=Player):
    """The dumps a script asks for, played in a new page of the browser."""
    with Page(site, clock=first_clock(script), browser=browser) as page:
        page.wait_for("kestrel.dump().length > 0")
        return player(page).play(script)


class InOneBrowser(unittest.TestCase):
    """Cases that open their pages in one browser."""

    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.browser = chromium()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()


class Flows(InOneBrowser):
    """Each way played in the page, its dumps against the desktop's."""

    def test_everyWayLeadsWhereTheDesktopsDoes(self):
        for name, script, expected in FLOWS:
            with self.subTest(name):
                if expected is None:
                    expected = page_test.replay_core(core_script(script))
                want = dumps(expected)
                self.assertEqual(len(want), sum(1 for w in lines(script, "page") if w == ["dump"]))
                seen = play_in_page(SITE, self.browser, script)
                for index, (got, meant) in enumerate(zip(seen, want)):
                    self.assertEqual(compared(got), compared(meant), "dump %d" % (index + 1))

    def test_theProgramsEndLeavesThePageSayingSo(self):
        with Page(SITE, clock=1000, browser=self.browser) as page:
            page.wait_for("kestrel.dump().length > 0")
            player = Player(page)
            player.play("menu game.exit\npress exiter1.yes\n")
            page.wait_for("!document.getElementById('ended').hidden")
            self.assertTrue(page.js("return [...document.querySelectorAll('.window')]"
                                    ".every(w => w.hidden)"))
            self.assertEqual(page.js("return kestrel.players.music.playing()"), False)
            # Its link loads the page again: a new game at the same clock.
            before = page.js("return kestrel.dump()")
            player.click("#ended a")
            page.wait_for("window.kestrel && kestrel.loaded && kestrel.dump().length > 0", 60)
            self.assertIn("main enabled=1 ended=0\nwindows -", page.js("return kestrel.dump()"))
            self.assertEqual(page.js("return kestrel.dump()").split("hero")[0], before.split("hero")[0])

    def test_aMessageBoxTakesTheInputUntilItsOK(self):
        # The box is modal: the menu, a key and the close box do nothing
        # while it is up, and its OK leads back to play.
        with Page(SITE, clock=1000, browser=self.browser) as page:
            page.wait_for("kestrel.dump().length > 0")
            player = Player(page)
            player.click_at("playfield", 40, 40)
            page.wait_for("!document.getElementById('box').hidden")
            player.run(["menu", "help.about"])
            player.run(["close", "main"])
            player.run(["key", "f1"])
            self.assertFalse(page.js("return document.getElementById('box').hidden"))
            seen = player.seen()
            player.click("#box button")
            player.settle(seen)
            want = dumps(page_test.replay_core("clock 1000\nstart\nclick playfield 40 40\ndump\n"))
            self.assertEqual(compared(page.js("return kestrel.dump()").splitlines()),
                             compared(want[0]))


if __name__ == "__main__":
    SITE, page_test.REPLAY_CORE = sys.argv.pop(1), os.path.abspath(sys.argv.pop(1))
    unittest.main()
