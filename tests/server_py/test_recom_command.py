"""The recommender choice: "recom"."""

import unittest

from test_account_commands import AccountServer


class RecomTest(AccountServer):
    def login_with(self, usn, friends):
        root = self.c.call("login", {"usn": usn, "bsid": "", "fusn": friends})
        self.assertEqual(root["result"], 0)
        return root["detail"]

    def recom(self, bsid, usn, fusn):
        params = {"fusn": fusn}
        if usn is not None:
            params["usn"] = usn
        return self.call("recom", bsid, **params)

    def test_a_friend_chosen_pays_once(self):
        d = self.login_with("r1", ["u-mimi", "u-bo"])
        first = self.recom(d["sessionid"], None, "u-bo")   # as the client sends it
        self.assertEqual(first["result"], 0, first)
        self.assertEqual(first["detail"], {"coin": d["coin"] + 500, "addcoin": 500})
        again = self.recom(d["sessionid"], "r1", "u-mimi")
        self.assertEqual(again["result"], 4)
        self.assertTrue(again["errormessage"])
        self.assertEqual(self.login_with("r1", ["u-mimi"])["coin"], d["coin"] + 500)

    def test_refusals(self):
        d = self.login_with("r2", ["u-mimi"])
        bsid = d["sessionid"]
        cases = [
            ("r2", "u-kai", 3),      # a player, but not one of the friends named at login
            ("r2", "", 3),
            ("r2", "r2", 3),         # oneself
            ("someone", "u-mimi", 400),
        ]
        for usn, fusn, result in cases:
            with self.subTest(usn=usn, fusn=fusn):
                root = self.recom(bsid, usn, fusn)
                self.assertEqual(root["result"], result, root)
                self.assertIn("errormessage", root)
        # None of them used the one choice.
        self.assertEqual(self.recom(bsid, "r2", "u-mimi")["result"], 0)
        self.assertEqual(self.recom("not-a-session", "r2", "u-mimi")["result"], 99)

    def test_the_friend_with_an_account_counts_the_new_player(self):
        before = self.login_with("r-old", [])["recom-event"]["new-recomcount"]
        d = self.login_with("r-new", ["r-old"])
        self.assertEqual(self.recom(d["sessionid"], "r-new", "r-old")["result"], 0)
        self.assertEqual(self.login_with("r-old", [])["recom-event"]["new-recomcount"], before + 1)


if __name__ == "__main__":
    unittest.main()
