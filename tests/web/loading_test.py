"""Loading as a player meets it, in a headless Chromium: a file that does not
come is named in the page with a way to try again; normal play leaves the
console clean; on a slow line a death pauses no longer than the desktop's
pause; the first gesture of each kind starts the audio.

    loading_test.py SITE_FOLDER [unittest arguments]
"""
import os
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By

from harness import Page, Server, chromium
from page_test import ARROWS, scenario_keys

SITE = None
CLOCK = 12 * 3600 * 1000
# The margin over what is left of an effect (src/sound/players.cpp),
# and what a wait may overrun it by here (the page's wait steps, a busy machine).
MARGIN, SLACK = 0.5, 0.3


def site_without(folder, missing):
    """The site linked into folder, file by file, but for the file missing
    (a path in the site)."""
    for here, folders, files in os.walk(SITE):
        into = os.path.join(folder, os.path.relpath(here, SITE))
        os.makedirs(into, exist_ok=True)
        for name in files:
            path = os.path.join(here, name)
            if os.path.relpath(path, SITE) != missing:
                os.symlink(path, os.path.join(into, name))


def severe(browser):
    return [entry["message"] for entry in browser.get_log("browser") if entry["level"] == "SEVERE"]


class Failures(unittest.TestCase):
    """The site without one of its files."""

    def open(self, missing):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        site_without(folder.name, missing)
        server = Server(folder.name)
        self.addCleanup(server.close)
        browser = chromium()
        self.addCleanup(browser.quit)
        browser.get(server.address + "?clock=%d" % CLOCK)
        return folder.name, browser

    def wait_for(self, browser, condition, seconds=20):
        deadline = time.monotonic() + seconds
        while not browser.execute_script("return " + condition):
            if time.monotonic() > deadline:
                raise AssertionError("not within %s s: %s" % (seconds, condition))
            time.sleep(0.05)

    def test_aMissingFileIsNamedAndTryAgainLoadsTheGameOnceItIsBack(self):
        for missing in ("kestrel-mazes-core.wasm", "kestrel-mazes-core.js", "sounds.json"):
            with self.subTest(missing):
                folder, browser = self.open(missing)
                self.wait_for(browser, "window.kestrel && kestrel.error")
                self.assertIn(missing, browser.execute_script("return kestrel.error"))
                failure = browser.find_element(By.ID, "failure")
                self.assertTrue(failure.is_displayed())
                self.assertIn("The game could not load %s." % missing, failure.text)
                self.assertNotIn("another face", failure.text)
                retry = failure.find_element(By.CLASS_NAME, "retry")
                self.assertEqual(retry.text, "Try again")
                self.assertFalse(failure.find_element(By.CLASS_NAME, "on").is_displayed())
                self.assertFalse(browser.execute_script("return kestrel.loaded"))
                # The file is back (the network again): the button plays.
                os.symlink(os.path.join(SITE, missing), os.path.join(folder, missing))
                retry.click()
                self.wait_for(browser, "window.kestrel && kestrel.loaded")
                self.assertIsNone(browser.execute_script("return kestrel.error"))
                self.assertFalse(browser.find_element(By.ID, "failure").is_displayed())

    def test_aMissingFontIsSaidAndTheGamePlaysOn(self):
        font = "fonts/Tinos-Regular.ttf"
        folder, browser = self.open(font)
        self.wait_for(browser, "window.kestrel && kestrel.loaded && kestrel.error")
        failure = browser.find_element(By.ID, "failure")
        self.assertIn("The game could not load %s. Its texts are drawn in another face" % font,
                      failure.text)
        self.assertTrue(failure.find_element(By.CLASS_NAME, "retry").is_displayed())
        failure.find_element(By.CLASS_NAME, "on").click()
        self.assertFalse(failure.is_displayed())
        self.assertGreater(len(browser.execute_script("return kestrel.dump()")), 0)


class Normal(unittest.TestCase):
    def test_playLeavesTheConsoleWithoutErrors(self):
        page = Page(SITE, clock=CLOCK)
        self.addCleanup(page.close)
        page.wait_for("kestrel.soundsLoaded", seconds=60)
        page.keys(ARROWS["up"], ARROWS["left"], ARROWS["down"], ARROWS["right"])
        page.keys("\ue031")  # F1: the rules
        page.wait_for("!document.getElementById('rules').hidden")
        time.sleep(0.5)
        self.assertEqual(severe(page.browser), [])


class SlowNetwork(unittest.TestCase):
    """A slow line (400 kbit/s, 400 ms a request), as a first visit has it
    (no service worker): the game dies at a wall long before the music is
    there. The death's pause is the effect's length and the desktop's margin
    at most, and none for an effect that has not come."""

    def test_aDeathBeforeTheMusicPausesNoLongerThanTheDesktop(self):
        clock, keys = scenario_keys("death_with_sound")
        for effect_held in (False, True):
            with self.subTest(effect_held=effect_held):
                browser = chromium()
                self.addCleanup(browser.quit)
                browser.execute_cdp_cmd("Network.enable", {})
                browser.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
                # Nor the files the worker fetched for offline play, which
                # the HTTP cache would hand the page at once.
                browser.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
                browser.execute_cdp_cmd("Network.emulateNetworkConditions", {
                    "offline": False, "latency": 400,
                    "downloadThroughput": 50000, "uploadThroughput": 50000})
                if effect_held:
                    # Its request never answered: the sound never arrives.
                    browser.execute_cdp_cmd("Fetch.enable", {
                        "patterns": [{"urlPattern": "*/snd/Criterr.wav"}]})
                page = Page(SITE, clock=clock, browser=browser)
                self.addCleanup(page.close)
                death = "kestrel.sounds['Criterr.wav']"
                if not effect_held:
                    page.wait_for(death + ".buffer", seconds=60)
                page.js("window.waits = [];"
                        "kestrel.watch('blocked', b => waits.push([b, performance.now()]))")
                for key in keys:
                    page.keys(ARROWS[key])
                    time.sleep(0.04)
                    page.wait_for("!kestrel.blocked", seconds=20)
                page.wait_for("kestrel.dump().includes('trials=2')", seconds=20)
                page.wait_for("!kestrel.blocked", seconds=20)
                self.assertFalse(page.js("return !!kestrel.sounds['1.mid'].buffer"),
                                 "the music came before the death")
                waits, longest, since = page.js("return waits"), 0, None
                for blocked, at in waits:
                    if blocked:
                        since = at
                    elif since is not None:
                        longest, since = max(longest, (at - since) / 1000), None
                if effect_held:
                    self.assertFalse(page.js("return !!%s.buffer" % death))
                    self.assertLess(longest, SLACK)
                else:
                    seconds = page.js("return %s.seconds" % death)
                    self.assertGreater(longest, seconds - 0.05)
                    self.assertLess(longest, seconds + MARGIN + SLACK)


class Gestures(unittest.TestCase):
    """A browser that keeps the audio for the player's gesture, as browsers
    do: the first one of each kind starts it."""

    def test_theFirstGestureStartsTheAudio(self):
        # A touch control takes its pointerdown for itself: no click follows,
        # only the tap's end.
        def tap(browser, x, y):
            for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
                browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                        {"type": kind, "touchPoints": points})

        def click(browser, x, y):
            for kind in ("mousePressed", "mouseReleased"):
                browser.execute_cdp_cmd("Input.dispatchMouseEvent", {
                    "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

        def key(browser, x, y):
            for kind in ("keyDown", "keyUp"):
                browser.execute_cdp_cmd("Input.dispatchKeyEvent", {
                    "type": kind, "key": "ArrowUp", "code": "ArrowUp",
                    "windowsVirtualKeyCode": 38})

        for gesture in (tap, click, key):
            with self.subTest(gesture.__name__):
                browser = chromium(gesture_for_audio=True)
                self.addCleanup(browser.quit)
                # A touch screen: the touch controls show.
                browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                        {"enabled": True, "maxTouchPoints": 5})
                page = Page(SITE, clock=CLOCK, browser=browser)
                self.addCleanup(page.close)
                page.wait_for("!!kestrel.audio")
                self.assertEqual(page.js("return kestrel.audio.state"), "suspended")
                target = "#touchpad .fire" if gesture is tap else "#playfield"
                x, y = page.js("const r = document.querySelector(arguments[0])"
                               ".getBoundingClientRect();"
                               "return [r.left + r.width / 2, r.top + r.height / 2]", target)
                # Resumed within the gesture, where every browser lets it start
                # (Chromium also starts one asked for a moment before).
                page.js("const audio = kestrel.audio, resume = audio.resume.bind(audio);"
                        "window.resumedInGesture = false;"
                        "audio.resume = () => {"
                        "  resumedInGesture ||= navigator.userActivation.isActive;"
                        "  return resume(); }")
                gesture(browser, x, y)
                page.wait_for("kestrel.audio.state === 'running'", seconds=5)
                self.assertTrue(page.js("return resumedInGesture"))


if __name__ == "__main__":
    SITE = sys.argv.pop(1)
    unittest.main()
