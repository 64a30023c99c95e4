"""The connect sequence's commands on the stand-in server: "notification" with exactly the
members the client reads, and "login" gated by the platform's access token, with the weekly
ranking of the friends the client names and the withdrawn-account answer."""

import unittest

import support
import login_token

NOW = 1700000000   # a Tuesday, 22:13:20 UTC


table = support.table


class ConnectServer(support.ServerTestCase):
    def setUp(self):
        super().setUp()
        self.assertEqual(self.c.control("settings", {"now": NOW})[0], 200)


class NotificationTest(ConnectServer):
    def test_the_detail_has_exactly_the_three_members_and_the_notices_in_table_order(self):
        root = self.c.call("notification", {"platform": "android", "version": "1.68", "laugauge": "en"})
        self.assertEqual(root["result"], 0)
        detail = root["detail"]
        self.assertEqual(sorted(detail), ["client-game-script", "client-item-script", "notifications"])
        source = table("notification")
        self.assertEqual(detail["client-game-script"], source["client-game-script"])
        self.assertEqual(detail["client-item-script"], source["client-item-script"])
        kinds = [n["type"] for n in detail["notifications"]]
        self.assertEqual(kinds, [n["type"] for n in source["notifications"]])
        # Both kinds are there, and the web pages point at this server, where they are served.
        self.assertTrue(any(k.startswith("W") for k in kinds) and any(k.startswith("A") for k in kinds))
        for n in detail["notifications"]:
            if n["type"].startswith("W"):
                self.assertTrue(n["url"].startswith(self.srv.base + "/web/"), n["url"])
                status, body = self.c.raw("GET", n["url"][len(self.srv.base):])
                self.assertEqual(status, 200)
                self.assertIn(b"<html", body)
            else:
                self.assertTrue(n["contents"])

    def test_the_game_list_and_the_catalogue_cover_every_game_type(self):
        detail = self.c.call("notification", {})["detail"]
        games = detail["client-game-script"]
        self.assertEqual(len(games["index"]), 41)   # types 1 to 40, then the hidden bonus game
        self.assertTrue(detail["client-item-script"]["item"])

    def test_a_fault_on_the_command_fails_it(self):
        self.c.control("fault", {"kind": "result", "value": 500, "cmd": "notification"})
        self.assertEqual(self.c.call("notification", {})["result"], 500)
        self.assertEqual(self.c.call("notification", {})["result"], 0)


class LoginTokenTest(ConnectServer):
    def login(self, params):
        return self.c.call("login", dict({"bsid": "", "usn": "u-local"}, **params))

    def test_only_the_token_issued_for_that_player_opens_the_account(self):
        issued = login_token.issue("u-local")
        cases = [
            ("no token", "", 14),
            ("made up", "zlt1." + "0" * 64, 14),
            ("another player's", login_token.issue("u-mimi"), 14),
            ("under another key", login_token.issue("u-local", b"some other key"), 14),
            ("upper-cased", issued.upper(), 14),
            ("the issued one", issued, 0),
        ]
        for what, token, result in cases:
            with self.subTest(what):
                root = self.login({"access-token": token})
                self.assertEqual(root["result"], result)
                if result:
                    self.assertNotIn("detail", root)
        # The refused logins made no account: only the accepted one did.
        status, acc = self.c.control("account?usn=u-mimi")
        self.assertEqual(status, 404)

    def test_the_token_is_never_logged(self):
        token = login_token.issue("u-local")
        self.login({"access-token": token})
        _, lines = self.c.control("log")
        logins = [l for l in lines if l["cmd"] == "login"]
        self.assertEqual(logins[-1]["params"]["access-token"], "***")
        with open(self.srv.log_file, encoding="utf-8") as f:
            self.assertNotIn(token, f.read())

    def test_the_control_path_hands_out_the_same_token_as_the_platform(self):
        status, doc = self.c.control("token?usn=u-kai")
        self.assertEqual(status, 200)
        self.assertEqual(doc["token"], login_token.issue("u-kai"))
        self.assertEqual(self.c.control("token")[0], 400)


class LoginReplyTest(ConnectServer):
    def login(self, usn="u-local", **params):
        params.update({"usn": usn, "bsid": "", "access-token": login_token.issue(usn)})
        root = self.c.call("login", params)
        self.assertEqual(root["result"], 0, root)
        return root["detail"]

    def test_the_weekly_ranking_has_the_player_and_the_known_friends_in_the_order_sent(self):
        detail = self.login(fusn=["u-bo", "u-nobody", "u-mimi", "u-bo"], **{"katalk-name": "Me"})
        rows = detail["weekly-ranking"]
        self.assertEqual([r["usn"] for r in rows], ["u-local", "u-bo", "u-mimi"])
        friends = table("friends")["players"]
        mimi = rows[2]
        self.assertEqual(mimi["score"], friends["u-mimi"]["score"])
        self.assertEqual(mimi["score-lastweek"], friends["u-mimi"]["score-lastweek"])
        self.assertEqual(mimi["blockmessage"], "N")
        self.assertEqual(rows[1]["blockmessage"], "Y")
        self.assertFalse(detail["withdraw-account"])
        self.assertTrue(detail["sessionid"])
        # The next reset is the coming Monday 00:00 UTC.
        self.assertEqual(detail["nextreset"], 1700438400)
        self.assertEqual((detail["nextreset"] // 86400 + 3) % 7, 0)

    def test_one_friend_is_sent_as_a_string_and_a_player_who_played_here_is_ranked(self):
        self.login("u-newcomer")
        rows = self.login(fusn="u-newcomer")["weekly-ranking"]
        self.assertEqual([r["usn"] for r in rows], ["u-local", "u-newcomer"])

    def test_a_withdrawn_account_answers_only_the_flag_until_it_is_revived(self):
        self.login()
        self.c.control("account", {"usn": "u-local", "set": {"withdraw-account": True}})
        first = self.login()
        self.assertEqual(first["withdraw-account"], True)
        self.assertNotIn("sessionid", first)
        self.assertNotIn("coin", first)
        revived = self.login(**{"revive-account": "1"})
        self.assertFalse(revived["withdraw-account"])
        self.assertIn("coin", revived)
        self.assertFalse(self.login()["withdraw-account"])


if __name__ == "__main__":
    unittest.main()
