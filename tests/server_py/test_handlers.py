"""The handler registry: registration, command modules and how replies come out of them,
with the server running in this process so test-only commands can be registered."""

import os
import sys
import tempfile
import threading
import unittest

import support
from support import cipher, client

import handlers  # noqa: E402  (on the path through support)
import server  # noqa: E402


class InProcessServer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="content-")
        content = os.path.join(cls.tmp.name, "content")
        support.pack_repo_data(content)
        key, word = support.real_keys()
        cls.srv = server.StandInServer(0, content, cipher.PacketCipher(key), word,
                                       server.RequestLog(None), quiet=True)
        cls.thread = threading.Thread(target=cls.srv.serve_forever, daemon=True)
        cls.thread.start()
        cls.c = client.Client(cls.srv.base_url)
        cls.added = []

    @classmethod
    def tearDownClass(cls):
        cls.srv.shutdown()
        cls.srv.server_close()
        for name in cls.added:
            handlers.HANDLERS.pop(name, None)
        cls.tmp.cleanup()

    @classmethod
    def register(cls, name, **kw):
        def wrap(func):
            cls.added.append(name)
            return handlers.command(name, **kw)(func)
        return wrap


class RegistryTest(InProcessServer):
    def test_return_forms_become_replies(self):
        @self.register("t/detail")
        def detail(state, params):
            return {"echo": handlers.text_param(params, "v"), "n": handlers.int_param(params, "n", 7)}

        @self.register("t/pair")
        def pair(state, params):
            return (14, "come back later")

        @self.register("t/raise")
        def raise_(state, params):
            raise handlers.CommandError(21, "not enough coins")

        @self.register("t/reply")
        def reply(state, params):
            return handlers.Reply(detail={"a": 1}, extra={"now": 5}, compress=True)

        @self.register("t/bug")
        def bug(state, params):
            return {}["missing"]

        root = self.c.call("t/detail", {"v": ["x", "y"], "n": "notanumber"})
        self.assertEqual((root["result"], root["detail"], root["errormessage"]),
                         (0, {"echo": "x", "n": 7}, ""))
        self.assertIsInstance(root["now"], int)
        root = self.c.call("t/pair", {})
        self.assertEqual((root["result"], root["errormessage"]), (14, "come back later"))
        root = self.c.call("t/raise", {})
        self.assertEqual((root["result"], root["errormessage"]), (21, "not enough coins"))
        status, body = self.c.post_command("t/reply", {})
        self.assertEqual(body[:1], b"z")
        self.assertEqual(cipher.decode_reply(self.c.cipher, body),
                         {"result": 0, "detail": {"a": 1}, "now": 5, "errormessage": ""})
        # A handler that breaks answers 500 and the server goes on.
        stderr, sys.stderr = sys.stderr, open(os.devnull, "w")
        try:
            self.assertEqual(self.c.call("t/bug", {})["result"], 500)
        finally:
            sys.stderr.close()
            sys.stderr = stderr
        self.assertEqual(self.c.call("t/detail", {})["result"], 0)

    def test_session_commands_are_checked_before_the_handler(self):
        ran = []

        @self.register("t/secure", session=True, compress=True)
        def secure(state, params):
            ran.append(state.session_account(params)["_usn"])
            return {"ok": True}

        self.assertEqual(self.c.call("t/secure", {"bsid": "made-up"})["result"], 99)
        self.assertEqual(ran, [])
        bsid = self.c.call("login", {"usn": "p"})["detail"]["sessionid"]
        status, body = self.c.post_command("t/secure", {"bsid": bsid})
        self.assertEqual(body[:1], b"z")  # compressed by the command's own flag
        self.assertEqual(cipher.decode_reply(self.c.cipher, body)["detail"], {"ok": True})
        self.assertEqual(ran, ["p"])

    def test_duplicate_registration_fails(self):
        with self.assertRaises(ValueError):
            handlers.command("login")(lambda s, p: {})

    def test_command_modules_are_loaded_from_a_folder(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "zz_extra.py"), "w") as f:
                f.write("from handlers import command\n"
                        "@command('t/fromfile')\n"
                        "def h(state, params):\n"
                        "    return {'loaded': True}\n")
            with open(os.path.join(folder, "_private.py"), "w") as f:
                f.write("raise RuntimeError('not a command module')\n")
            self.added.append("t/fromfile")
            self.assertEqual(handlers.load_command_modules(folder), ["commands.zz_extra"])
            sys.modules.pop("commands.zz_extra", None)
        self.assertEqual(self.c.call("t/fromfile", {})["detail"], {"loaded": True})


if __name__ == "__main__":
    unittest.main()
