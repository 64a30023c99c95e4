"""Prints the "notification" and "login" replies of the local server as one JSON object
{"notification": detail, "login": detail}, for the catalogue tests.

The real server.py runs on a free port of 127.0.0.1 over the packed content folder given as the
first argument, with its clock pinned to the second argument; the replies are fetched through
the protocol client, as the game client would fetch them, and the server is stopped again.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "server_py"))

import support  # noqa: E402


def main():
    content, now = sys.argv[1], int(sys.argv[2])
    server = support.RunningServer(content, extra_args=["--now", str(now)])
    try:
        out = {}
        for cmd, params in (("notification", {}), ("login", {"usn": "catalogue-1", "katalk-name": "Tester"})):
            root = server.client.call(cmd, params)
            if root.get("result") != 0:
                raise SystemExit("%s failed: %r" % (cmd, root))
            out[cmd] = root["detail"]
    finally:
        server.stop()
    sys.stdout.write(json.dumps(out))


if __name__ == "__main__":
    main()
