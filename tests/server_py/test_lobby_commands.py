"""The stand-in server's lobby commands: last week's bonus ("lastweek"), the review event,
the settings' flags ("blockmessage", "blocksave", "every/showInfo"), the balances
("linecredit"), the account's deletion ("delaccount"), and what the lobby buttons fetch."""

import unittest

from test_account_commands import AccountServer


class LobbyCommandsTest(AccountServer):
    def test_last_week_pays_the_rank_bonus_once(self):
        bsid = self.login("lw1")["sessionid"]
        # Mimi scored 22100 last week, Kai 19980: with the table's 24000 the player is first.
        first = self.call("lastweek", bsid, fusn=["u-mimi", "u-kai"])
        self.assertEqual(first["result"], 0, first)
        d = first["detail"]
        self.assertEqual((d["rank"], d["addcoin"], d["newmedal"], d["area-ranking"]), (1, 3000, True, 0))
        again = self.call("lastweek", bsid, fusn=["u-mimi"])["detail"]
        self.assertEqual(again["addcoin"], 0)
        self.assertEqual(again["coin"], d["coin"])

    def test_review_is_rewarded_once_and_unknown_events_are_refused(self):
        bsid = self.login("rv1")["sessionid"]
        coin = self.call("event", bsid, type="review")["detail"]["coin"]
        self.assertEqual(self.call("event", bsid, type="review")["detail"]["coin"], coin)
        self.assertEqual(self.call("event", bsid, type="nope")["result"], 400)

    def test_flags_are_stored_and_come_back_in_the_next_login(self):
        bsid = self.login("fl1")["sessionid"]
        for cmd in ("blockmessage", "blocksave"):
            self.assertEqual(self.call(cmd, bsid, block="Y")["detail"], {"block": "Y"})
            self.assertEqual(self.call(cmd, bsid, block="maybe")["result"], 400)
        own = [r for r in self.login("fl1")["weekly-ranking"] if r["usn"] == "fl1"][0]
        self.assertEqual((own["blockmessage"], own["blocksave"]), ("Y", "Y"))

    def test_public_profile_answers_the_stored_value(self):
        bsid = self.login("pp1")["sessionid"]
        self.assertIs(self.call("every/showInfo", bsid, on="0")["detail"]["on?"], False)
        self.assertIs(self.call("every/showInfo", bsid, on="1")["detail"]["on?"], True)

    def test_balances_split_into_bought_and_free(self):
        bsid = self.login("lc1")["sessionid"]
        d = self.call("linecredit", bsid)["detail"]
        for kind in ("cash", "coin", "life"):
            self.assertGreaterEqual(d["free-" + kind], 0)
        self.assertEqual(d["paid-cash"] + d["free-cash"], 10)

    def test_buttons_fetch_the_profile_inbox_and_invitees(self):
        bsid = self.login("bt1")["sessionid"]
        self.assertEqual(self.call("friendinfo", bsid, fusn="bt1")["detail"]["userid"], "bt1")
        self.assertEqual(self.call("friendinfo", bsid, fusn="u-kai")["detail"]["character"], 2)
        self.assertEqual(self.call("friendinfo", bsid, fusn="nobody")["result"], 404)
        self.assertEqual(self.call("viewmessage", bsid)["detail"]["count"], 29)
        self.assertEqual(len(self.call("invitees", bsid)["detail"]["invitees"]), 2)

    def test_the_own_profile_has_the_keys_of_the_profile_popup(self):
        login = self.login("pf1")
        own = self.call("friendinfo", login["sessionid"], fusn="pf1")["detail"]
        self.assertEqual(own["usn"], "pf1")
        self.assertEqual(own["character"], login["character"])
        worn = next(c for c in login["charcterlist"] if c["character"] == login["character"])
        self.assertEqual((own["exp"], own["level"]), (worn["exp"], worn["level"]))
        self.assertEqual(own["maxscore"], max(r["score"] for r in login["ranking"]))
        for key in ("m1", "m2", "m3", "weeklymaxscore"):
            self.assertIsInstance(own[key], int)
        self.assertEqual(own["tour-medals"], login["tour-medals"])
        for key in ("em1", "em2", "em3", "em4"):
            self.assertIn(key, login)

    def test_deleting_the_account_ends_its_session(self):
        bsid = self.login("del1")["sessionid"]
        self.assertEqual(self.call("delaccount", bsid)["result"], 0)
        self.assertEqual(self.call("refresh", bsid)["result"], 99)


if __name__ == "__main__":
    unittest.main()
