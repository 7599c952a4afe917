"""The browser edition's page in a real headless Chromium (Debian's chromium,
chromium-driver and python3-selenium), served from the built site folder by
web/serve.py: what a test reads of it (canvas pixels, the audio clock and
level) and how it sends real key events.

    with Page(site, clock=...) as page: ...
"""
import os
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(ROOT, "web", "serve.py")


class Server:
    """web/serve.py on a free port of 127.0.0.1, for as long as the block."""

    def __init__(self, folder):
        self.process = subprocess.Popen([sys.executable, SERVE, folder, "0"],
                                        stdout=subprocess.PIPE, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address.startswith("http://"):
            self.process.kill()
            raise RuntimeError("serve.py did not start")

    def close(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def chromium(gesture_for_audio=False):
    """A new headless Chromium. chromedriver gives each one a new profile of
    its own, so no service worker or cache of an earlier run is in it; the
    console is kept for get_log("browser"). The audio plays without the
    player's gesture unless gesture_for_audio, as browsers have it."""
    options = webdriver.ChromeOptions()
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    options.binary_location = os.environ.get("KM_CHROMIUM", "/usr/bin/chromium")
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--window-size=1024,768", "--mute-audio"):
        options.add_argument(argument)
    if not gesture_for_audio:
        options.add_argument("--autoplay-policy=no-user-gesture-required")
    service = Service(os.environ.get("KM_CHROMEDRIVER", "/usr/bin/chromedriver"))
    return webdriver.Chrome(service=service, options=options)


class Page:
    """The site's page opened in Chromium; clock fixes the game's clock (ms
    since midnight UTC); folder is the page's folder in what is served
    ("kestrel/" for a site in a sub-folder of the served one)."""

    def __init__(self, site, clock=None, browser=None, folder=""):
        self.server = Server(site)
        self.own_browser = browser is None
        self.browser = browser or chromium()
        self.url = self.server.address + folder + ("?clock=%d" % clock if clock is not None else "")
        try:
            self.browser.get(self.url)
            self.wait_for("window.kestrel && (window.kestrel.loaded || window.kestrel.error)", 60)
            error = self.js("return window.kestrel.error || null")
            if error:
                raise RuntimeError("the page failed to load: " + error)
        except BaseException:
            # Neither the server nor a browser of its own outlive a page
            # that did not load.
            self.close()
            raise

    def close(self):
        try:
            if self.own_browser:
                self.browser.quit()
            else:
                # A browser that opens more pages: a later server on this
                # port must not find this one's service worker and files.
                self.browser.execute_cdp_cmd("Storage.clearDataForOrigin", {
                    "origin": self.server.address.rstrip("/"),
                    "storageTypes": "service_workers,cache_storage"})
        finally:
            self.server.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def js(self, script, *args):
        return self.browser.execute_script(script, *args)

    def wait_for(self, condition, seconds=20):
        """Waits until the JavaScript expression is true; its value."""
        deadline = time.monotonic() + seconds
        while True:
            value = self.js("return " + condition)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("not within %s s: %s" % (seconds, condition))
            time.sleep(0.05)

    def pixels(self, canvas_id="playfield"):
        """The canvas as (width, height, bytes RGBA by rows)."""
        width, height, data = self.js(
            "const c = document.getElementById(arguments[0]);"
            "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "let s = ''; for (let i = 0; i < d.length; i += 8192)"
            "  s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
            "return [c.width, c.height, btoa(s)];", canvas_id)
        import base64
        return width, height, base64.b64decode(data)

    def keys(self, *keys):
        """Real key events (as a user's), to whatever has the focus."""
        ActionChains(self.browser).send_keys(*keys).perform()

    def audio_clock(self):
        return self.js("return window.kestrel.audio.currentTime")

    def audio_level(self):
        return self.js("return window.kestrel.level()")
