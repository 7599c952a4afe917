"""The page in a headless Chromium: it loads with every sound, paints its
playfield, takes real keys and plays sound on a running audio clock.

    page_test.py SITE_FOLDER [unittest arguments]
"""
import sys
import unittest

from harness import Page

SITE = None


class PageLoads(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = Page(SITE, clock=12 * 3600 * 1000)

    @classmethod
    def tearDownClass(cls):
        cls.page.close()

    def test_everySoundDecodesAndEachPieceHasItsRenderedLength(self):
        sounds = self.page.js(
            "return Object.fromEntries(Object.entries(kestrel.sounds).map("
            "([n, s]) => [n, [s.buffer.length, s.frames, s.buffer.sampleRate]]))")
        self.assertEqual(sorted(sounds), sorted(
            ["Chimes.wav", "Criterr.wav", "Emgun.wav", "Gun.wav", "Gunshot.wav",
             "1.mid", "2.mid", "3.mid", "Victory.mid"]))
        for name, (length, frames, rate) in sounds.items():
            with self.subTest(name):
                self.assertGreater(length, 0)
                if name.endswith(".mid"):
                    # What rings after the piece's end is in the file too.
                    self.assertGreaterEqual(length / rate, frames / 44100 - 0.01)

    def test_theClockGivenIsTheClockThePageReads(self):
        self.assertEqual(self.page.js("return kestrel.clock()"), 12 * 3600 * 1000)

    def test_playfieldIsThe512By352PictureInBlack(self):
        width, height, rgba = self.page.pixels()
        self.assertEqual((width, height), (512, 352))
        self.assertEqual(set(rgba[0::4]) | set(rgba[1::4]) | set(rgba[2::4]), {0})
        self.assertEqual(set(rgba[3::4]), {255})

    def test_realKeysReachThePage(self):
        self.page.keys("x", "\ue012")  # x, then the left arrow
        self.page.wait_for("kestrel.keys.length >= 2")
        self.assertEqual(self.page.js("return kestrel.keys.slice(-2)"), ["x", "ArrowLeft"])

    def test_anEffectSoundsOnARunningClockAndEnds(self):
        self.page.wait_for("kestrel.audio.state === 'running'")
        start = self.page.audio_clock()
        self.page.js("window.shot = kestrel.play('Criterr.wav'); shot.ended = false;"
                     "shot.onended = () => { shot.ended = true; };")
        self.assertGreater(self.page.wait_for("kestrel.level()"), 0)
        self.page.wait_for("shot.ended", seconds=10)
        self.assertGreater(self.page.audio_clock(), start)


if __name__ == "__main__":
    SITE = sys.argv.pop(1)
    unittest.main()
