"""Brags on the stand-in server: "boast-check" follows the account's paid-brag offer, "boast"
by friend pays that offer once and by count only records, bad keys are refused, and a
"gameover" of an account in the weekly race answers the ranking a round can climb."""

import unittest

from test_account_commands import AccountServer

OFFER = {"boastSend": True, "boastSendReward": 250, "boastSendCount": 1}


class Boast(AccountServer):
    def offer(self, reward):
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"timeLine": reward}})[0], 200)

    def test_a_brag_to_a_friend_pays_the_offer_once(self):
        bsid = self.login()["sessionid"]
        self.offer(dict(OFFER))
        self.assertIs(self.call("boast-check", bsid, fusn="u-mimi")["detail"]["isPossible"], True)
        first = self.call("boast", bsid, fusn="u-mimi")["detail"]
        self.assertEqual(first["addcoin"], 250)
        self.assertIn("rouletteGacha", first)
        self.assertIs(self.call("boast-check", bsid, fusn="u-kai")["detail"]["isPossible"], False)
        again = self.call("boast", bsid, fusn="u-kai")["detail"]
        self.assertEqual((again["addcoin"], again["coin"]), (0, first["coin"]))

    def test_a_brag_by_count_pays_nothing(self):
        bsid = self.login()["sessionid"]
        self.offer(dict(OFFER))
        reply = self.call("boast", bsid, count="1")
        self.assertEqual((reply["result"], reply["detail"]["addcoin"]), (0, 0))

    def test_bad_brags_are_refused(self):
        bsid = self.login()["sessionid"]
        cases = [("boast", {}, 400), ("boast", {"count": "0"}, 400), ("boast", {"count": "x"}, 400),
                 ("boast", {"count": "101"}, 400), ("boast", {"fusn": "u-nobody"}, 31),
                 ("boast-check", {"fusn": "u-nobody"}, 31), ("boast-check", {}, 31)]
        for cmd, params, result in cases:
            with self.subTest(cmd=cmd, params=params):
                self.assertEqual(self.call(cmd, bsid, **params)["result"], result)

    def test_only_a_racing_account_gets_the_weekly_ranking_in_gameover(self):
        bsid = self.login()["sessionid"]
        for racing in (False, True):
            with self.subTest(racing=racing):
                self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"weeklyRace": racing}})[0], 200)
                self.offer(dict(OFFER))
                start = self.start(bsid, game=1)["detail"]
                detail = self.call("gameover", bsid, game="1", score="19000", gamekey=start["gamekey"])["detail"]
                if not racing:
                    self.assertNotIn("ranking", detail)
                    continue
                rows = {r["usn"]: r["score"] for r in detail["ranking"]}
                self.assertEqual(rows["p1"], 19000)
                self.assertEqual(rows["u-mimi"], 18450)
                self.assertIs(detail["timeLine"]["boastSend"], True)


if __name__ == "__main__":
    unittest.main()
