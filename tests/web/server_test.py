"""web/serve.py answers byte ranges, as a media element that seeks asks them,
and gzips what is worth it for a browser that accepts it.

    server_test.py [unittest arguments]
"""
import gzip
import os
import tempfile
import unittest
import urllib.error
import urllib.request

from harness import Server


class ByteRanges(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.body = bytes(range(256)) * 40
        # The same bytes as a sound that is compressed already, and as code,
        # one with a .gz beside it from its build, one with a .gz older than
        # itself (left from a build before), and one without.
        cls.ahead = gzip.compress(b"compressed ahead")
        files = {"piece.ogg": cls.body, "core.wasm": cls.body, "page.js": cls.body,
                 "page.js.gz": cls.ahead, "old.js": cls.body, "old.js.gz": cls.ahead}
        for name, data in files.items():
            with open(os.path.join(cls.folder.name, name), "wb") as f:
                f.write(data)
        os.utime(os.path.join(cls.folder.name, "old.js.gz"), (0, 0))
        cls.server = Server(cls.folder.name)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        cls.folder.cleanup()

    def get(self, range_header=None, name="piece.ogg", accept=None):
        request = urllib.request.Request(self.server.address + name)
        if range_header:
            request.add_header("Range", range_header)
        if accept is not None:
            request.add_header("Accept-Encoding", accept)
        try:
            with urllib.request.urlopen(request) as response:
                return response.status, response.headers, response.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, b""

    def test_rangesGiveTheirBytes(self):
        size = len(self.body)
        cases = [
            ("bytes=0-99", 0, 99),
            ("bytes=1000-", 1000, size - 1),
            ("bytes=-300", size - 300, size - 1),
            ("bytes=10000-99999", 10000, size - 1),  # an end past the file
        ]
        for header, first, last in cases:
            with self.subTest(header):
                status, headers, data = self.get(header)
                self.assertEqual(status, 206)
                self.assertEqual(headers["Content-Range"], "bytes %d-%d/%d" % (first, last, size))
                self.assertEqual(data, self.body[first:last + 1])

    def test_aWholeFileSaysRangesAreServed(self):
        status, headers, data = self.get()
        self.assertEqual((status, headers["Accept-Ranges"], headers["Content-Type"]),
                         (200, "bytes", "audio/ogg"))
        self.assertEqual(data, self.body)

    def test_aRangeBeyondTheFileOrUnreadableIsRefused(self):
        for header in ("bytes=20000-", "bytes=5-2", "pages=1-2"):
            with self.subTest(header):
                status, headers, _ = self.get(header)
                self.assertEqual(status, 416)
                self.assertEqual(headers["Content-Range"], "bytes */%d" % len(self.body))


    def test_gzippedWhereAcceptedAndWorthIt(self):
        body, ahead = self.body, gzip.decompress(self.ahead)
        cases = [  # name, Accept-Encoding, Content-Encoding, what it unpacks to
            ("core.wasm", "gzip, deflate, br", "gzip", body),
            ("old.js", "deflate, gzip;q=0.5", "gzip", body),
            ("page.js", "gzip", "gzip", ahead),  # its .gz, as it is
            ("core.wasm", None, None, body),
            ("core.wasm", "br, gzip;q=0", None, body),
            ("piece.ogg", "gzip", None, body),
        ]
        types = {"core.wasm": "application/wasm", "page.js": "text/javascript",
                 "old.js": "text/javascript", "piece.ogg": "audio/ogg"}
        for name, accept, encoding, unpacked in cases:
            with self.subTest(name=name, accept=accept):
                status, headers, data = self.get(name=name, accept=accept)
                self.assertEqual((status, headers["Content-Type"], headers["Content-Encoding"]),
                                 (200, types[name], encoding))
                self.assertEqual(int(headers["Content-Length"]), len(data))
                if encoding:
                    self.assertEqual(headers["Vary"], "Accept-Encoding")
                    data = gzip.decompress(data)
                self.assertEqual(data, unpacked)

    def test_aRangeIsOfTheFileAsItIsEvenWhereGzipIsAccepted(self):
        for name in ("core.wasm", "page.js"):
            with self.subTest(name):
                status, headers, data = self.get("bytes=100-199", name=name, accept="gzip")
                self.assertEqual((status, headers["Content-Encoding"], data),
                                 (206, None, self.body[100:200]))


if __name__ == "__main__":
    unittest.main()
