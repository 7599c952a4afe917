"""Recordings in the page: a game played in the page, saved with "Save this
game", replays with the desktop's core driver to what the page showed; a
recording the desktop made, chosen with "Watch a recording", plays in the
page to the dump the replay prints; ?watch= takes only a file of the site.

    recording_test.py SITE_FOLDER REPLAY_CORE_JS [unittest arguments]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

from harness import ROOT, Page, chromium

SITE = REPLAY_CORE = None
CLOCK = 12 * 3600 * 1000
SCENARIOS = os.path.join(ROOT, "tests", "scenarios")


def last_dump(output):
    """The last state block the replay printed, `end` included."""
    lines = output.splitlines(keepends=True)
    start = max(i for i, line in enumerate(lines) if line == "grid\n")
    end = lines.index("end\n", start)
    return "".join(lines[start:end + 1])


def replay_core(path):
    # In the source tree, where the game finds snd/.
    return subprocess.run(["node", REPLAY_CORE, path], check=True, capture_output=True,
                          text=True, timeout=120, cwd=ROOT).stdout


class Recording(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_aGamePlayedInThePageReplaysToWhatThePageShowed(self):
        with Page(SITE, clock=CLOCK) as page:
            page.browser.execute_cdp_cmd("Browser.setDownloadBehavior",
                                         {"behavior": "allow", "downloadPath": self.folder})
            page.wait_for("kestrel.dump().length > 0")
            # Keys, a menu switch, the joke's box closed by its OK, the rules
            # window and its button, the main window's close box and Escape to
            # its question, a click on the hero.
            for key in ("\ue012", "\ue013", "\ue014", "\ue015"):
                page.keys(key)
                time.sleep(0.2)
            page.js("kestrel.command(kestrel.layout.menus[1].items[0].command)")
            find = page.browser.find_element

            def shows_then_goes(window, act, answer):
                """act brings the window up, answer takes it down again."""
                act()
                page.wait_for("!document.getElementById('%s').hidden" % window)
                answer()
                page.wait_for("document.getElementById('%s').hidden" % window)

            ok = find(By.CSS_SELECTOR, "#box button").click
            shows_then_goes("box", ActionChains(page.browser).move_to_element_with_offset(
                find(By.ID, "playfield"), -200, -150).click().perform, ok)
            shows_then_goes("rules", lambda: page.keys("\ue031"),  # F1
                            find(By.CSS_SELECTOR, "#rules .client button").click)
            shows_then_goes("exiter1", find(By.CSS_SELECTOR, "#Form1 .title .close").click,
                            lambda: page.keys("\ue00c"))  # Escape
            shows_then_goes("box", find(By.ID, "hero").click, ok)
            page.wait_for("kestrel.settled()")
            shown = page.js("return kestrel.dump()")
            find(By.CSS_SELECTOR, "#recordings .save").click()
            saved = os.path.join(self.folder, "kestrel-mazes.replay")
            deadline = time.monotonic() + 20
            while not os.path.exists(saved) and time.monotonic() < deadline:
                time.sleep(0.1)
            self.assertEqual(page.js("return kestrel.dump()"), shown, "the game moved on meanwhile")
        with open(saved) as f:
            script = f.read()
        for line in ("menu options.sounds", "click playfield", "press rules.Button1", "close main",
                     "key escape", "click hero"):
            self.assertIn("\n" + line, script)
        self.assertEqual(last_dump(replay_core(saved)), shown)

    def test_aDesktopRecordingChosenInThePagePlaysToTheReplaysDump(self):
        recording = os.path.join(SCENARIOS, "recorded_game.replay")
        with open(os.path.join(SCENARIOS, "recorded_game.expected")) as f:
            expected = last_dump(f.read())
        with Page(SITE) as page:
            chooser = page.browser.find_element(By.CSS_SELECTOR, "#recordings input[type=file]")
            chooser.send_keys(recording)
            page.wait_for("location.search === '?watch='")
            page.wait_for("kestrel.watching.done || kestrel.watching.error", seconds=60)
            self.assertIsNone(page.js("return kestrel.watching.error"))
            self.assertEqual(page.js("return kestrel.dump()"), expected)
            # The program ended as the recording has it.
            self.assertFalse(page.js("return document.getElementById('ended').hidden"))

    def test_watchTakesOnlyARecordingOfTheSiteByItsRelativeAddress(self):
        site = os.path.join(self.folder, "site")
        shutil.copytree(SITE, site)
        shutil.copy(os.path.join(SCENARIOS, "new_game_f2.replay"), site)
        with open(os.path.join(SCENARIOS, "new_game_f2.expected")) as f:
            expected = last_dump(f.read())
        with open(os.path.join(site, "twice.replay"), "w") as f:
            f.write("start\nstart\n")
        browser = chromium()
        try:
            cases = [
                ("new_game_f2.replay", None),
                ("twice.replay", "line 2: "),
                ("missing.replay", "missing.replay: 404"),
                ("/new_game_f2.replay", "is not a file of this site"),
                ("//example.com/new_game_f2.replay", "is not a file of this site"),
                ("http://example.com/new_game_f2.replay", "is not a file of this site"),
                ("javascript:alert(1)", "is not a file of this site"),
            ]
            for address, error in cases:
                with self.subTest(address=address), \
                        Page(site, browser=browser, folder="?watch=" + address) as page:
                    page.wait_for("kestrel.watching.done || kestrel.watching.error")
                    said = page.js("return kestrel.watching.error")
                    if error is None:
                        self.assertIsNone(said)
                        self.assertEqual(page.js("return kestrel.dump()"), expected)
                    else:
                        self.assertIn(error, said)
                        self.assertEqual(page.js("return kestrel.dump()"), "", "a game started")
        finally:
            browser.quit()


if __name__ == "__main__":
    SITE, REPLAY_CORE = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
