"""web/serve.py answers byte ranges, as a media element that seeks asks them.

    server_test.py [unittest arguments]
"""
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
        with open(os.path.join(cls.folder.name, "piece.ogg"), "wb") as f:
            f.write(cls.body)
        cls.server = Server(cls.folder.name)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        cls.folder.cleanup()

    def get(self, range_header=None):
        request = urllib.request.Request(self.server.address + "piece.ogg")
        if range_header:
            request.add_header("Range", range_header)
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


if __name__ == "__main__":
    unittest.main()
