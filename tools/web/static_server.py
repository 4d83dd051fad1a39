#!/usr/bin/python3
"""A static web server for the built site: every file as it is, with the types browsers
want for WebAssembly, and, as static hosts do, a file's precompressed twin (NAME.br, NAME.gz
beside it) when the browser accepts that encoding. scripts/web runs it; the browser test
imports it.

  static_server.py [--host ADDR] [--port N] FOLDER
"""

import argparse
import email.utils
import functools
import http.server
import os
import threading

# The encodings whose twins are served, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream", ".svg": "image/svg+xml",
                      ".webmanifest": "application/manifest+json"}
    encoding = None

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = [e.split(";")[0].strip()
                    for e in self.headers.get("Accept-Encoding", "").split(",")]
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                return self.send_twin(path, path + suffix, name)
        return super().send_head()

    def send_twin(self, path, twin, encoding):
        f = open(twin, "rb")
        stat = os.fstat(f.fileno())
        # A browser that has the file asks whether it changed, as for any other file.
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if email.utils.parsedate_to_datetime(since).timestamp() >= int(stat.st_mtime):
                    f.close()
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def end_headers(self):
        # A rebuilt game is picked up by a reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class QuietHandler(Handler):
    def log_message(self, *args):
        pass


class StaticServer:
    """The folder, served on 127.0.0.1 at a free port in a thread of its own until close()."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("folder")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    httpd = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    host = "[%s]" % args.host if ":" in args.host else args.host
    print("Serving the game at http://%s:%d/ (Ctrl-C stops)" % (host, httpd.server_address[1]),
          flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
