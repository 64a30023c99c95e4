"""Shared helpers of the server tests: paths, a packed content folder, a running server."""

import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVER_DIR = os.path.join(ROOT, "tools", "server")
PACK_DIR = os.path.join(ROOT, "tools", "pack")
DATA_DIR = os.path.join(ROOT, "data")
for p in (SERVER_DIR, PACK_DIR):
    if p not in sys.path:
        sys.path.insert(0, p)

import cipher  # noqa: E402
import client  # noqa: E402
import pack  # noqa: E402

# A key table whose bytes are easy to follow by hand: byte i is i mod 256.
COUNTING_KEY = bytes(i & 0xFF for i in range(512))


def real_keys():
    return cipher.load_keys(os.path.join(DATA_DIR, "keys", "keys.json"))


def pack_repo_data(out_dir, **kw):
    _, word = real_keys()
    return pack.pack(DATA_DIR, out_dir, word, **kw)


class RunningServer:
    """server.py in a child process on a free port; stopped by stop()."""

    def __init__(self, content, extra_args=(), keys=None):
        self.tmp = tempfile.TemporaryDirectory(prefix="srv-")
        self.port_file = os.path.join(self.tmp.name, "port")
        self.log_file = os.path.join(self.tmp.name, "requests.log")
        args = [sys.executable, os.path.join(SERVER_DIR, "server.py"), "--content", content,
                "--port", "0", "--port-file", self.port_file, "--log", self.log_file, "--quiet"]
        if keys:
            args += ["--keys", keys]
        self.proc = subprocess.Popen(args + list(extra_args), stderr=subprocess.PIPE)
        self.port = self._wait_port()
        self.base = "http://127.0.0.1:%d" % self.port
        self.client = client.Client(self.base)

    def _wait_port(self):
        # Polls for the port file the server writes once it listens (start-up, not game time).
        for _ in range(500):
            if os.path.exists(self.port_file):
                with open(self.port_file) as f:
                    return int(f.read())
            if self.proc.poll() is not None:
                raise RuntimeError("server exited: " + self.proc.stderr.read().decode())
            time.sleep(0.02)
        raise RuntimeError("server did not start")

    def log_lines(self):
        with open(self.log_file, encoding="utf-8") as f:
            return f.read().splitlines()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stderr.close()
        self.tmp.cleanup()


def table(name):
    """One of the server's data tables as the repository holds it."""
    with open(os.path.join(DATA_DIR, "server", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


class ServerTestCase(unittest.TestCase):
    """The real server on a free port over the repository's packed data, one per test class;
    every test starts from a reset account store."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="content-")
        content = os.path.join(cls.tmp.name, "content")
        pack_repo_data(content)
        cls.srv = RunningServer(content)
        cls.c = cls.srv.client

    @classmethod
    def tearDownClass(cls):
        cls.srv.stop()
        cls.tmp.cleanup()

    def setUp(self):
        self.assertEqual(self.c.control("reset", {})[0], 200)
