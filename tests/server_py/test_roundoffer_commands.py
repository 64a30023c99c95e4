"""The round's two ruby offers: "moretime" and "startgame2" charge 5 once per round, refuse a
short balance, an unknown super item and a closed round, and a repeat gets the first reply."""

import unittest

from test_account_commands import AccountServer


class RoundOffers(AccountServer):
    def set_cash(self, cash):
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"cash": cash}})[0], 200)

    def test_each_offer_charges_five_once_per_round_and_repeats_its_first_reply(self):
        cases = [("moretime", {"game": "34"}, {"coin"}), ("startgame2", {"item": "204"}, {"effects"})]
        for cmd, params, keys in cases:
            with self.subTest(cmd=cmd):
                bsid = self.login()["sessionid"]
                self.set_cash(12)
                self.assertEqual(self.start(bsid, game=34)["result"], 0)
                first = self.call(cmd, bsid, **params)
                self.assertEqual(first["result"], 0)
                self.assertEqual(first["detail"]["cash"], 7)
                self.assertTrue(keys <= set(first["detail"]))
                again = self.call(cmd, bsid, **params)
                self.assertEqual(again["detail"], first["detail"])

    def test_super_items_give_their_effects_and_other_codes_are_refused(self):
        for code, effects in [("201", [5]), ("204", [4]), ("202", [3]), ("101", None), ("x", None)]:
            with self.subTest(code=code):
                bsid = self.login()["sessionid"]
                self.set_cash(5)
                self.start(bsid, game=2)
                reply = self.call("startgame2", bsid, item=code)
                if effects is None:
                    self.assertNotEqual(reply["result"], 0)
                else:
                    self.assertEqual((reply["result"], reply["detail"]["effects"], reply["detail"]["cash"]),
                                     (0, effects, 0))

    def test_a_short_balance_or_no_open_round_is_refused_without_a_charge(self):
        bsid = self.login()["sessionid"]
        self.set_cash(4)
        self.start(bsid, game=9)
        self.assertNotEqual(self.call("moretime", bsid, game="9")["result"], 0)
        self.set_cash(9)
        self.assertNotEqual(self.call("moretime", bsid, game="8")["result"], 0)   # not this round's game
        start = self.start(bsid, game=9)["detail"]
        self.assertEqual(self.call("gameover", bsid, game="9", score="10", gamekey=start["gamekey"])["result"], 0)
        self.assertNotEqual(self.call("startgame2", bsid, item="201")["result"], 0)
        self.assertEqual(self.call("refresh", bsid)["detail"]["cash"], 9)


if __name__ == "__main__":
    unittest.main()
