"""The keys in every window of the page, by real key presses, against the
desktop's: each case brings a window up, presses keys in it (with and
without modifiers) and compares the dump after each key with the one
kestrel-mazes-replay-core prints for the same script.

    keys_test.py SITE_FOLDER REPLAY_CORE_JS [unittest arguments]

A step is `KEY [MOD ...]` as the replay's `key` command has it, played in
both. The replay has no word for a letter key: a letter's step says what
the desktop does with it (`n alt => press exiter1.BitBtn1`, or `=> -` for
nothing), and the menus' access letters are what a click on the menu gives.
"""
import os
import sys
import unittest

import flows_test
import page_test
from flows_test import InOneBrowser, Player, before_exit, compared, core_script, dumps, play_in_page

SITE = None

for letter in "gnoy":
    flows_test.KEYS[letter] = letter

# Each window brought up from a new game at a known clock.
START = "clock 1000\nstart\n"
VICTORY = before_exit("victory_then_exit_no")
WINDOWS = {
    "main": START,
    "rules": START + "key f1\n",
    "aboutbox1": START + "menu help.about\n",
    "exiter1": START + "close main\n",  # the close box's question: the main window stays enabled
    "form2": VICTORY,
    "exiter": VICTORY + "press form2.Button2\n",  # the question after a game: the main window disabled
    "gover": before_exit("game_over_play_again").replace("close gover\n", ""),
}

# (window, steps): a dump after each step.
CASES = [
    ("main", ["up", "down keypad", "left shift", "right ctrl", "up alt", "space", "enter", "tab",
              "tab shift", "escape"]),
    ("main", ["space ctrl", "space alt", "f1 shift", "f2 ctrl", "f2 alt", "n => -", "y alt => -", "f2"]),
    ("main", ["left keypad", "right keypad", "f1"]),
    # The menus' access letters: the game sees none of their keys.
    ("main", ["g alt => -", "escape => -", "o alt => -", "enter => menu options.sounds", "space"]),
    ("rules", ["escape", "space", "enter", "tab", "enter"]),
    ("rules", ["up", "left keypad", "down shift", "right ctrl", "tab shift", "space alt", "space"]),
    ("rules", ["g alt => -", "n => -", "y alt => -", "f1", "f2"]),
    ("aboutbox1", ["up", "down keypad", "right", "tab", "tab shift", "escape", "f1", "f2",
                   "o alt => -", "space"]),
    ("aboutbox1", ["enter"]),
    ("aboutbox1", ["tab ctrl", "tab alt", "space ctrl", "enter alt", "enter"]),
    ("exiter1", ["tab", "enter"]),
    ("exiter1", ["tab shift", "tab shift", "enter"]),
    ("exiter1", ["tab", "tab", "tab", "space"]),
    ("exiter1", ["escape"]),
    ("exiter1", ["enter"]),
    ("exiter1", ["right", "up keypad", "space", "f1", "escape"]),
    ("exiter1", ["n shift => -", "y ctrl => -", "enter ctrl", "escape shift", "tab ctrl", "tab alt",
                 "n alt => press exiter1.BitBtn1"]),
    # A question comes up with its first button focused: a letter alone answers it.
    ("exiter1", ["n => press exiter1.BitBtn1"]),
    ("exiter1", ["tab", "n => press exiter1.BitBtn1"]),
    ("exiter1", ["tab", "tab", "y => press exiter1.yes"]),
    ("exiter1", ["g alt => -", "y alt => press exiter1.yes"]),
    ("form2", ["f1", "f2", "escape", "up", "tab", "tab shift", "right", "down keypad", "enter"]),
    ("form2", ["n alt => -", "space ctrl", "left keypad", "space"]),
    ("exiter", ["up", "f1", "f2", "space", "tab", "left", "n => press exiter.BitBtn1", "enter"]),
    ("exiter", ["down keypad", "y shift => -", "n alt => press exiter.BitBtn1"]),
    ("exiter", ["tab", "y => press exiter.yes"]),
    ("gover", ["escape", "f1", "f2", "tab", "left", "space"]),
    ("gover", ["right keypad", "up keypad", "tab shift", "enter"]),
]


def case_script(window, steps):
    """The case as a script of page: and core: lines, a dump after each step."""
    script = WINDOWS[window]
    for step in steps:
        keys, _, desktop = (part.strip() for part in step.partition("=>"))
        if desktop:
            script += "page: key %s\n" % keys
            if desktop != "-":
                script += "core: %s\n" % desktop
        else:
            script += "key %s\n" % keys
        script += "dump\n"
    return script


class KeyPlayer(Player):
    """Plays keys as flows_test's Player does; the keypad's arrows (with Num
    Lock off) as the keyboard sends them, which WebDriver's keys cannot."""

    KEYPAD = {"up": ("ArrowUp", "Numpad8", 38), "down": ("ArrowDown", "Numpad2", 40),
              "left": ("ArrowLeft", "Numpad4", 37), "right": ("ArrowRight", "Numpad6", 39)}

    def run(self, words):
        if words[0] != "key" or "keypad" not in words:
            return super().run(words)
        key, code, vk = self.KEYPAD[words[1]]
        seen = self.seen()
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk,
                "nativeVirtualKeyCode": vk, "location": 3})
        self.settle(seen)


class Keys(InOneBrowser):

    def test_everyWindowsKeysDoWhatTheDesktopsDo(self):
        for window, steps in CASES:
            with self.subTest("%s: %s" % (window, ", ".join(steps))):
                script = case_script(window, steps)
                want = dumps(page_test.replay_core(core_script(script)))
                self.assertEqual(len(want), len(steps))
                seen = play_in_page(SITE, self.browser, script, KeyPlayer)
                for step, got, meant in zip(steps, seen, want):
                    self.assertEqual(compared(got), compared(meant), "after " + step)


if __name__ == "__main__":
    SITE, page_test.REPLAY_CORE = sys.argv.pop(1), os.path.abspath(sys.argv.pop(1))
    unittest.main()
