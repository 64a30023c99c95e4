"""Local HTTP server for the engine's HTTP client tests.

Listens on a free port of 127.0.0.1 and prints the port on the first line of stdout.
  GET  /echo...        200, body "GET <path>"
  POST /echo           200, body = the request body; header X-Content-Type = its type
  GET  /status/<n>     status n, body "status <n>"
  GET  /slow/<ms>      waits, then 200 "slow"
  GET  /redirect       302 to /echo/redirected
  GET  /sized/<n>      200, n bytes "x" with their Content-Length
  GET  /unsized/<n>    200, n bytes "x" without a length, ended by closing the connection
"""
import http.server
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, code, body, extra=None):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path.startswith("/echo"):
            self.reply(200, ("GET " + self.path).encode())
        elif self.path.startswith("/status/"):
            code = int(self.path.split("/")[2])
            self.reply(code, ("status %d" % code).encode())
        elif self.path.startswith("/slow/"):
            time.sleep(int(self.path.split("/")[2]) / 1000.0)
            self.reply(200, b"slow")
        elif self.path.startswith("/sized/"):
            self.reply(200, b"x" * int(self.path.split("/")[2]))
        elif self.path.startswith("/unsized/"):
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            left = int(self.path.split("/")[2])
            try:
                while left > 0:
                    piece = min(left, 16384)
                    self.wfile.write(b"x" * piece)
                    left -= piece
            except OSError:
                pass  # the client gave up on the body
        elif self.path == "/redirect":
            self.reply(302, b"", {"Location": "/echo/redirected"})
        else:
            self.reply(404, b"unknown")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        self.reply(200, body, {"X-Content-Type": self.headers.get("Content-Type", "")})


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
