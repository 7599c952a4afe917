#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 with byte ranges (which Python's own
http.server does not answer, so that a media element could not seek), and
gzipped to a browser that accepts it: FILE.gz when the folder has one beside
FILE (the site has, for its text, code and uncompressed sounds and fonts),
else compressed here. A range is always of the file as it is, never gzipped.

    serve.py FOLDER [PORT]    (port 0 or none: any free one)

Prints the address once it listens, then serves until stopped.
"""
import email.utils
import gzip
import http.server
import io
import os
import re
import sys

RANGE = re.compile(r"bytes=(\d*)-(\d*)$")
# What is worth compressing: the rest (Ogg, PNG, WOFF2) is compressed already.
COMPRESSIBLE = {"text/html", "text/javascript", "text/css", "application/json",
                "application/manifest+json", "application/wasm", "audio/wav", "font/ttf"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".ogg": "audio/ogg",
        ".wav": "audio/wav",
        ".json": "application/json",
        ".webmanifest": "application/manifest+json",
        ".ico": "image/vnd.microsoft.icon",
        ".ttf": "font/ttf",
        ".woff2": "font/woff2",
    }

    def send_head(self):
        header = self.headers.get("Range")
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")  # the folder's page, as http.server has it
        if (not header and os.path.isfile(path) and self.accepts_gzip()
                and self.guess_type(path) in COMPRESSIBLE):
            return self.send_gzipped(path)
        if not header or os.path.isdir(path):
            return super().send_head()
        match = RANGE.match(header.strip())
        try:
            f = open(path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        size = os.fstat(f.fileno()).st_size
        first, last = (match.groups() if match else ("", ""))
        if first:
            start, end = int(first), int(last) if last else size - 1
        elif last:  # the last N bytes
            start, end = max(0, size - int(last)), size - 1
        else:
            start, end = -1, -1
        end = min(end, size - 1)
        if not match or start < 0 or start > end:
            f.close()
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        f.seek(start)
        self.range_left = end - start + 1
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", f"bytes {start}-{end}/{size}")
        self.send_header("Content-Length", str(self.range_left))
        self.send_header("Accept-Ranges", "bytes")
        self.end_headers()
        return f

    def accepts_gzip(self):
        for coding in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = coding.partition(";")
            if name.strip().lower() == "gzip":
                quality = re.search(r"q=([0-9.]+)", params)
                return not quality or float(quality.group(1)) > 0
        return False

    def send_gzipped(self, path):
        modified = os.stat(path).st_mtime
        packed = path + ".gz"
        if os.path.isfile(packed) and os.stat(packed).st_mtime >= modified:
            with open(packed, "rb") as f:
                body = f.read()
        else:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        if not self.headers.get("Range"):
            self.send_header("Accept-Ranges", "bytes")
        super().end_headers()

    def copyfile(self, source, outputfile):
        left = getattr(self, "range_left", None)
        if left is None:
            return super().copyfile(source, outputfile)
        self.range_left = None
        while left > 0:
            block = source.read(min(left, 64 * 1024))
            if not block:
                break
            outputfile.write(block)
            left -= len(block)

    def log_message(self, format, *args):
        pass  # quiet: the address is all a player needs


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
