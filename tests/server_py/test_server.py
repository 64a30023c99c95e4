"""The real server over HTTP on a free port: commands, sessions, logging, faults, content."""

import hashlib
import http.client
import io
import json
import os
import socket
import tempfile
import unittest
import urllib.parse
import zipfile

import support
from support import cipher, client
import faults  # noqa: E402  (on the path through support)


class ServerFixture(unittest.TestCase):
    """One packed content folder and one server for the class; state reset between tests."""

    extra_args = ()

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="content-")
        cls.content = os.path.join(cls.tmp.name, "content")
        support.pack_repo_data(cls.content)
        cls.srv = support.RunningServer(cls.content, cls.extra_args)
        cls.c = cls.srv.client
        cls.key, cls.word = support.real_keys()

    @classmethod
    def tearDownClass(cls):
        cls.srv.stop()
        cls.tmp.cleanup()

    def setUp(self):
        status, _ = self.c.control("reset", {})
        self.assertEqual(status, 200)

    def login(self, usn="player-1"):
        root = self.c.call("login", {"usn": usn, "bsid": "", "katalk-name": "Pat"})
        self.assertEqual(root["result"], 0, root)
        return root["detail"]["sessionid"]

    def log(self):
        status, lines = self.c.control("log")
        self.assertEqual(status, 200)
        return lines


class CommandTest(ServerFixture):
    def test_request_round_trip_and_log_line(self):
        root = self.c.call("notification", {"platform": "android", "version": "1.68",
                                             "laugauge": "en", "bsid": "", "line-version": "1.0.8"})
        self.assertEqual(root["result"], 0)
        for key in ("client-game-script", "client-item-script", "notifications"):
            self.assertIn(key, root["detail"])
        bsid = self.login()
        root = self.c.call("refresh", {"bsid": bsid})
        self.assertEqual(root["result"], 0)
        self.assertEqual((root["detail"]["coin"], root["detail"]["cash"]), (1000, 10))

        lines = self.log()
        self.assertEqual([l["cmd"] for l in lines], ["notification", "login", "refresh"])
        note = lines[0]
        self.assertEqual(note["path"], "/game/notification")
        self.assertTrue(note["raw"].startswith("ep="))
        self.assertEqual(note["params"]["laugauge"], "en")
        # The session id never reaches the log in the clear, in memory or in the file.
        self.assertEqual(lines[2]["params"]["bsid"], "***")
        with open(self.srv.log_file, encoding="utf-8") as f:
            file_text = f.read()
        self.assertNotIn(bsid, file_text)
        # The file keeps every line of the run (a reset empties only the in-memory log).
        self.assertEqual([json.loads(l)["cmd"] for l in file_text.splitlines()[-3:]],
                         ["notification", "login", "refresh"])

    def test_secret_keys_masked_at_any_depth(self):
        self.c.call("login", {"usn": "u", "bsid": "", "accessToken": "tok-1",
                              "extra": {"token": "tok-2", "list": [{"password": "pw"}]}})
        params = self.log()[0]["params"]
        self.assertEqual(params["accessToken"], "***")
        self.assertEqual(params["extra"]["token"], "***")
        self.assertEqual(params["extra"]["list"][0]["password"], "***")
        self.assertEqual(params["usn"], "u")
        self.assertNotIn("tok-", json.dumps(params))

    def test_versioned_game_path_and_multi_valued_keys(self):
        # The client appends "-<version>" to the last folder of the address it is given.
        root = self.c.call("login", {"usn": "u2", "bsid": "", "fusn": ["a", "b"]},
                           prefix="/game-1.0.8/")
        self.assertEqual(root["result"], 0)
        self.assertEqual(self.log()[0]["params"]["fusn"], ["a", "b"])

    def test_sessions(self):
        status, body = self.c.post_command("refresh", {"bsid": ""})
        self.assertEqual(cipher.decode_reply(self.c.cipher, body)["result"], 99)
        first = self.login("same")
        second = self.login("same")
        self.assertEqual(self.c.call("refresh", {"bsid": first})["result"], 98)
        self.assertEqual(self.c.call("refresh", {"bsid": second})["result"], 0)
        # A later login of the same player keeps the account but is no longer new.
        detail = self.c.call("login", {"usn": "same", "bsid": ""})["detail"]
        self.assertFalse(detail["newuser"])
        # Expiring through the control path: the next request gets 99.
        self.c.control("account", {"usn": "same", "expire": True})
        self.assertEqual(self.c.call("refresh", {"bsid": detail["sessionid"]})["result"], 99)

    def test_account_control_and_reset(self):
        bsid = self.login("rich")
        status, doc = self.c.control("account", {"usn": "rich", "set": {"coin": 77, "_usn": "x"}})
        self.assertEqual(status, 200)
        self.assertEqual(self.c.call("refresh", {"bsid": bsid})["detail"]["coin"], 77)
        self.c.control("reset", {})
        self.assertEqual(self.c.call("refresh", {"bsid": bsid})["result"], 99)
        self.assertEqual(self.c.control("account?usn=rich")[0], 404)

    def test_bad_requests_get_error_replies(self):
        cases = [
            ("unknown command", self.c.post_command("no/such", {"bsid": ""}), 404),
            ("no ep field", self.c.raw("POST", "/game/login", b"xx=1"), 400),
            ("undecipherable", self.c.raw("POST", "/game/login", b"ep=%3C%3E"), 400),
            ("not an object", self.c.post_command("login", "[1,2]"), 400),
        ]
        for why, (status, body), result in cases:
            with self.subTest(why):
                self.assertEqual(status, 200)
                root = cipher.decode_reply(self.c.cipher, body)
                self.assertEqual(root["result"], result)
                self.assertTrue(root["errormessage"])

    def test_compressed_replies_by_switch(self):
        self.c.control("settings", {"compress": "always"})
        status, body = self.c.post_command("notification", {"bsid": ""})
        self.assertEqual(body[:1], b"z")
        self.assertEqual(cipher.decode_reply(self.c.cipher, body)["result"], 0)
        self.assertTrue(self.log()[0]["compressed"])
        self.c.control("settings", {"compress": "never"})
        status, body = self.c.post_command("notification", {"bsid": ""})
        self.assertNotEqual(body[:1], b"z")

    def test_pinned_clock(self):
        self.c.control("settings", {"now": 1400000000})
        self.assertEqual(self.c.call("login", {"usn": "t", "bsid": ""})["detail"]["now"], 1400000000)


class FaultTest(ServerFixture):
    def test_result_for_next_two_replies_then_normal(self):
        bsid = self.login()
        self.c.control("fault", {"kind": "result", "value": 99, "count": 2})
        results = [self.c.call("refresh", {"bsid": bsid}) for _ in range(3)]
        self.assertEqual([r["result"] for r in results], [99, 99, 0])
        self.assertTrue(results[0]["errormessage"])
        self.assertEqual([l.get("fault") for l in self.log()[1:]], ["result", "result", None])
        self.assertEqual(self.c.control("fault")[1]["faults"], [])

    def test_scope_by_command(self):
        bsid = self.login()
        self.c.control("fault", {"kind": "result", "value": 500, "cmd": "refresh",
                                 "message": "boom"})
        self.assertEqual(self.c.call("notification", {"bsid": bsid})["result"], 0)
        root = self.c.call("refresh", {"bsid": bsid})
        self.assertEqual((root["result"], root["errormessage"]), (500, "boom"))

    def test_dropped_connection(self):
        self.c.control("fault", {"kind": "drop"})
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError)):
            self.c.post_command("notification", {"bsid": ""})
        self.assertEqual(self.c.call("notification", {"bsid": ""})["result"], 0)
        self.assertEqual(self.log()[0]["fault"], "drop")

    def test_a_cut_reply_fails_in_transfer_after_the_command_ran(self):
        bsid = self.login("cut")
        self.c.control("account", {"usn": "cut", "set": {"coin": 5}})
        self.c.control("fault", [{"kind": "cut", "cmd": "startgame"},
                                 {"kind": "key", "value": "coin", "cmd": "startgame"}])
        with self.assertRaises((http.client.HTTPException, ConnectionError)):
            self.c.post_command("startgame", {"bsid": bsid, "game": "1"})
        # The round was opened and its life taken; the key fault went with the cut reply.
        account = self.c.control("account?usn=cut")[1]["account"]
        self.assertEqual(account["life"], 3)
        self.assertEqual(self.log()[-1]["fault"], "cut")
        self.assertEqual(self.c.control("fault")[1]["faults"], [])
        self.assertIn("coin", self.c.call("startgame", {"bsid": bsid, "game": "1"})["detail"])

    def test_damaged_replies_arrive_whole_in_transfer_but_cannot_be_read(self):
        # Each runs the command (a life is taken), answers 200 with a body the client reads to
        # its end, and that body does not decode; the byte faults take exactly their count.
        cases = [
            ("short", {"kind": "short", "value": 10}, (-4, -3), -10),
            ("short by default", {"kind": "short"}, (-4, -3), -10),
            ("length", {"kind": "length", "value": 7}, (-4, -3), -7),
            ("noise", {"kind": "noise"}, (-5, -3), None),
        ]
        for why, fault, codes, shorter in cases:
            with self.subTest(why):
                self.c.control("reset", {})
                self.c.control("settings", {"now": 1400000000})
                bsid = self.login("dmg")
                whole = self.c.post_command("refresh", {"bsid": bsid})[1]
                self.c.control("fault", dict(fault, cmd="refresh"))
                status, body = self.c.post_command("refresh", {"bsid": bsid})
                self.assertEqual(status, 200)
                with self.assertRaises(cipher.ReplyError) as ctx:
                    cipher.decode_reply(self.c.cipher, body)
                self.assertIn(ctx.exception.code, codes)
                if shorter is None:
                    self.assertEqual(body[:1], b"z")
                else:
                    self.assertEqual(len(body), len(whole) + shorter)

                self.c.control("fault", dict(fault, cmd="startgame"))
                status, body = self.c.post_command("startgame", {"bsid": bsid, "game": "1"})
                self.assertEqual(status, 200)
                with self.assertRaises(cipher.ReplyError):
                    cipher.decode_reply(self.c.cipher, body)
                self.assertEqual(self.c.control("account?usn=dmg")[1]["account"]["life"], 3)
                self.assertEqual(self.log()[-1]["fault"], fault["kind"])
                self.assertEqual(self.c.control("fault")[1]["faults"], [])
                # The server answers whole again afterwards, on a fresh connection.
                self.assertEqual(self.c.call("refresh", {"bsid": bsid})["result"], 0)

    def test_damaging_faults_take_byte_counts_from_the_command_line(self):
        for text, value in (("short=3,cmd=gameover", 3), ("length", 10), ("noise", None)):
            with self.subTest(text):
                f = faults.Fault.parse(text)
                self.assertEqual(f.value, value)
        for bad in ("short=0", "length=x", "short=-4"):
            with self.subTest(bad), self.assertRaises(faults.FaultError):
                faults.Fault.parse(bad)

    def test_garbage_forms_give_the_client_codes(self):
        for form, code in (("cipher", -4), ("json", -3), ("inflate", -5)):
            with self.subTest(form):
                self.c.control("fault", {"kind": "garbage", "value": form})
                status, body = self.c.post_command("notification", {"bsid": ""})
                self.assertEqual(status, 200)
                with self.assertRaises(cipher.ReplyError) as ctx:
                    cipher.decode_reply(self.c.cipher, body)
                self.assertEqual(ctx.exception.code, code)
        self.c.control("fault", {"kind": "garbage", "value": "noresult"})
        root = self.c.call("notification", {"bsid": ""})
        self.assertNotIn("result", root)

    def test_status_and_delay_and_static_scope(self):
        self.c.control("fault", [{"kind": "delay", "value": 30, "path": "/config.bin"},
                                 {"kind": "status", "value": 503, "path": "/config.bin"}])
        # Game commands are outside a path-scoped fault.
        self.assertEqual(self.c.call("notification", {"bsid": ""})["result"], 0)
        status, _ = self.c.raw("GET", "/config.bin")
        self.assertEqual(status, 503)
        status, _ = self.c.raw("GET", "/config.bin")
        self.assertEqual(status, 200)
        entry = [l for l in self.log() if l["path"] == "/config.bin"][0]
        self.assertEqual((entry["status"], entry["fault"], entry["delay"]), (503, "status", 30))

    def test_unlimited_count_and_clear(self):
        self.c.control("fault", {"kind": "result", "value": 98, "count": -1})
        self.assertEqual([self.c.call("notification", {})["result"] for _ in range(3)], [98] * 3)
        self.c.control("fault", {"clear": True})
        self.assertEqual(self.c.call("notification", {})["result"], 0)

    def test_key_fault_damages_one_member_of_the_handlers_reply(self):
        # The command still runs (the account changes); only what goes out is damaged, and
        # only for the named command and the next `count` replies.
        bsid = self.login("keyed")
        self.c.control("account", {"usn": "keyed", "set": {"coin": 5}})
        cases = [
            ("removed", {}, None),
            ("wrong type", {"set": "12"}, "12"),
            ("out of range", {"set": -2147483648}, -2147483648),
            ("null", {"set": None}, None),
        ]
        for why, extra, sent in cases:
            with self.subTest(why):
                fault = dict({"kind": "key", "value": "coin", "cmd": "refresh", "count": 2}, **extra)
                self.assertEqual(self.c.control("fault", fault)[0], 200)
                self.assertEqual(self.c.call("notification", {"bsid": bsid})["result"], 0)
                for _ in range(2):
                    root = self.c.call("refresh", {"bsid": bsid})
                    self.assertEqual(root["result"], 0)
                    if "set" in extra:
                        self.assertIn("coin", root["detail"])
                        self.assertEqual(root["detail"]["coin"], sent)
                    else:
                        self.assertNotIn("coin", root["detail"])
                    self.assertEqual(self.log()[-1]["fault"], "key")
                self.assertEqual(self.c.call("refresh", {"bsid": bsid})["detail"]["coin"], 5)
                self.assertEqual(self.c.control("fault")[1]["faults"], [])
        self.assertEqual(self.c.control("account?usn=keyed")[1]["account"]["coin"], 5)

    def test_key_fault_waits_behind_a_replacing_fault(self):
        # A reply that another fault replaces has no detail to damage: the key fault keeps
        # its count for the handler's next reply.
        bsid = self.login()
        self.c.control("fault", [{"kind": "result", "value": 500, "cmd": "refresh"},
                                 {"kind": "key", "value": "coin", "cmd": "refresh"}])
        self.assertEqual(self.c.call("refresh", {"bsid": bsid})["result"], 500)
        self.assertNotIn("coin", self.c.call("refresh", {"bsid": bsid})["detail"])
        self.assertIn("coin", self.c.call("refresh", {"bsid": bsid})["detail"])

    def test_bad_fault_requests_refused(self):
        bad = [{"kind": "nope"}, {"kind": "result"}, {"kind": "status", "value": 42},
               {"kind": "garbage", "value": "x"}, {"kind": "drop", "count": 0},
               {"kind": "drop", "colour": "red"}, {"kind": "key"}, {"kind": "key", "value": 3},
               {"kind": "drop", "set": 1}, "text"]
        for doc in bad:
            with self.subTest(doc=doc):
                self.assertEqual(self.c.control("fault", doc)[0], 400)
        self.assertEqual(self.c.control("fault")[1]["faults"], [])


class CommandLineFaultTest(ServerFixture):
    extra_args = ("--fault", "result=98,count=1,cmd=notification", "--fault", "drop,path=/web/",
                  "--fault", 'key=coin,cmd=refresh,set="7"')

    def setUp(self):
        pass  # no reset: the faults from the command line must still be there

    def test_faults_from_the_command_line(self):
        self.assertEqual(self.c.call("notification", {})["result"], 98)
        self.assertEqual(self.c.call("notification", {})["result"], 0)
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError)):
            self.c.raw("GET", "/web/faq.html")
        self.assertEqual(self.c.raw("GET", "/web/faq.html")[0], 200)
        bsid = self.c.call("login", {"usn": "cli", "bsid": ""})["detail"]["sessionid"]
        self.assertEqual(self.c.call("refresh", {"bsid": bsid})["detail"]["coin"], "7")
        self.assertIsInstance(self.c.call("refresh", {"bsid": bsid})["detail"]["coin"], int)


class ContentTest(ServerFixture):
    def get(self, path):
        status, body = self.c.raw("GET", path)
        self.assertEqual(status, 200, path)
        return body

    def test_the_tournament_details_are_a_page_of_the_content(self):
        status, body = self.c.raw("GET", "/web/champion.html")
        self.assertEqual(status, 200)
        self.assertIn(b"<h1>Tournament</h1>", body)

    def test_a_patch_fault_setting_moves_only_the_patch_address(self):
        try:
            self.assertEqual(self.c.control("settings", {"patchfault": "badhash"})[0], 200)
            conf = json.loads(cipher.scramble(self.get("/config.bin"), self.word))
            for zone in conf["config"]:
                self.assertEqual(zone["patchUrl"], self.srv.base + "/_patchfault/badhash/")
                self.assertEqual(zone["gameUrl"], self.srv.base + "/game/")
            self.assertEqual(self.c.control("settings", {"patchfault": "nonsense"})[0], 400)
            self.assertEqual(self.c.control("settings", {"patchfault": None})[0], 200)
            conf = json.loads(cipher.scramble(self.get("/config.bin"), self.word))
            self.assertEqual(conf["config"][0]["patchUrl"], self.srv.base + "/")
        finally:
            self.c.control("settings", {"patchfault": None})

    def test_configuration_points_at_this_server(self):
        conf = json.loads(cipher.scramble(self.get("/config.bin"), self.word))
        zones = {z["name"]: z for z in conf["config"]}
        self.assertEqual(zones["real"]["patchUrl"], self.srv.base + "/")
        self.assertEqual(zones["real"]["gameUrl"], self.srv.base + "/game/")
        self.assertIn("url_FAQ", conf["url_line_en"])
        # The page the configuration names is served too.
        self.assertEqual(self.c.raw("GET", conf["url_line_en"]["url_FAQ"][len(self.srv.base):])[0], 200)

    def test_notice_archive_and_patch_list(self):
        notice = json.loads(cipher.scramble(self.get("/notification.bin"), self.word))
        self.assertIs(notice["use"], False)
        for lang, listname in (("en", "down_localizing_eng"), ("jp", "down_localizing_jpn")):
            with self.subTest(lang):
                data = cipher.scramble(self.get("/1.0.8/gamedata_%s.bin" % lang), self.word)
                with zipfile.ZipFile(io.BytesIO(data)) as z:
                    names = z.namelist()
                    self.assertIn("gamedata/string.csv", names)
                    self.assertIn("gamedata/s_caresystem.json", names)
                    table = z.read("gamedata/string.csv")
                self.assertTrue(table.endswith(b'"\r\n'))
                self.assertNotIn(b'"\n', table.replace(b'"\r\n', b""))
                plist = json.loads(self.get("/1.0.8/%s.json" % listname))
                for entry in plist["file"]:   # every listed patch is served as listed
                    served = self.get("/1.0.8/" + urllib.parse.quote(entry["file"]))
                    self.assertEqual(hashlib.md5(served).hexdigest(), entry["hash"])
                self.assertIn("dir_root", plist)

    def test_paths_that_climb_or_hide_are_refused(self):
        cases = [("/../data/keys/keys.json", 400), ("/%2e%2e/keys.json", 400),
                 ("/1.0.8/..%2f..%2fetc/passwd", 400), ("/1.0.8%5cgamedata_en.bin", 400),
                 ("/web/%00x", 400), ("/_server/tables/account.json", 404),
                 ("/_server/manifest.json", 404), ("/1.0.8/", 404), ("/nothing.bin", 404)]
        for path, status in cases:
            with self.subTest(path):
                self.assertEqual(self.c.raw("GET", path)[0], status)

    def test_symlink_out_of_the_content_is_refused(self):
        outside = os.path.join(self.tmp.name, "secret.txt")
        with open(outside, "w") as f:
            f.write("secret")
        link = os.path.join(self.content, "web", "link.txt")
        os.symlink(outside, link)
        self.addCleanup(os.remove, link)
        self.assertEqual(self.c.raw("GET", "/web/link.txt")[0], 400)

    def test_escaped_names_and_head_and_post(self):
        path = os.path.join(self.content, "1.0.8", "a b+c.txt")
        with open(path, "wb") as f:
            f.write(b"patched")
        self.addCleanup(os.remove, path)
        self.assertEqual(self.get("/1.0.8/" + client.form_escape("a b+c.txt")), b"patched")
        self.assertEqual(self.c.raw("POST", "/1.0.8/a%20b%2Bc.txt", b"")[1], b"patched")
        status, body = self.c.raw("HEAD", "/1.0.8/a%20b%2Bc.txt")
        self.assertEqual((status, body), (200, b""))


class ControlTest(ServerFixture):
    def test_log_since_and_port_file(self):
        for _ in range(3):
            self.c.call("notification", {})
        self.assertEqual(len(self.log()), 3)
        status, lines = self.c.control("log?since=2")
        self.assertEqual(len(lines), 1)
        with open(self.srv.port_file) as f:
            self.assertEqual(int(f.read()), self.srv.port)
        status, doc = self.c.control("ping")
        self.assertEqual(doc["port"], self.srv.port)
        # Control requests themselves are not logged.
        self.assertEqual(len(self.log()), 3)

    def test_the_clock_moves_forward_pinned_or_running_and_never_back(self):
        # (pinned at, forward, at least) -> the reading after the move
        pinned = [(1000, 600, None, 1600), (1000, 600, 5000, 5000), (1000, 600, 10, 1600), (1000, 0, None, 1000)]
        for at, forward, at_least, want in pinned:
            with self.subTest(at=at, forward=forward, at_least=at_least):
                self.assertEqual(self.c.control("settings", {"now": at})[0], 200)
                status, doc = self.c.control("clock", {"forward": forward, "atLeast": at_least})
                self.assertEqual(status, 200, doc)
                self.assertEqual(doc, {"now": want, "pinned": True})
                # The commands' replies read the moved clock.
                self.assertEqual(self.c.call("notification", {})["now"], want)
        # A running clock keeps running from where it was moved to.
        self.assertEqual(self.c.control("settings", {"now": None})[0], 200)
        start = self.c.control("clock")[1]["now"]
        moved = self.c.control("clock", {"forward": 3600})[1]
        self.assertFalse(moved["pinned"])
        self.assertGreaterEqual(moved["now"], start + 3600)
        self.assertLess(moved["now"], start + 3600 + 60)
        far = start + 10 * 86400
        self.assertGreaterEqual(self.c.control("clock", {"atLeast": far})[1]["now"], far)
        # A reset starts the clock over.
        self.c.control("reset", {})
        self.assertLess(self.c.control("clock")[1]["now"], start + 3600)
        for bad in ({"forward": -1}, {"forward": "60"}, {"atLeast": True}, []):
            with self.subTest(bad=bad):
                self.assertEqual(self.c.control("clock", bad)[0], 400)

    def test_unknown_control_and_bad_json(self):
        self.assertEqual(self.c.control("nope", {})[0], 404)
        status, _ = self.c.raw("POST", "/_control/fault", b"{", {"Content-Type": "application/json"})
        self.assertEqual(status, 400)
        self.assertEqual(self.c.control("settings", {"compress": "sometimes"})[0], 400)

    def test_listens_on_loopback_only(self):
        with socket.create_connection(("127.0.0.1", self.srv.port), timeout=5):
            pass
        for fam, addr in self._other_addresses():
            with self.subTest(addr=addr):
                s = socket.socket(fam, socket.SOCK_STREAM)
                s.settimeout(2)
                try:
                    with self.assertRaises(OSError):
                        s.connect((addr, self.srv.port))
                finally:
                    s.close()

    def _other_addresses(self):
        out = []
        try:
            for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
                if not info[4][0].startswith("127."):
                    out.append((socket.AF_INET, info[4][0]))
        except socket.gaierror:
            pass
        return out[:1]


class ServerShutdownTest(unittest.TestCase):
    def test_terminates_cleanly_and_keeps_the_log(self):
        with tempfile.TemporaryDirectory() as tmp:
            content = os.path.join(tmp, "content")
            support.pack_repo_data(content)
            srv = support.RunningServer(content)
            try:
                srv.client.call("notification", {})
                status, doc = srv.client.control("shutdown", {})
                self.assertEqual(status, 200)
                self.assertEqual(srv.proc.wait(timeout=10), 0)
                self.assertEqual(len(srv.log_lines()), 1)
                self.assertEqual(os.stat(srv.log_file).st_mode & 0o077, 0)
            finally:
                srv.stop()


if __name__ == "__main__":
    unittest.main()
