"""The round end beyond the account: what "gameover" adds for the result popups, the hidden
bonus game's pay with its cap, and the timeline reward paid once."""

import unittest

from test_account_commands import AccountServer


class RoundEnd(AccountServer):
    def over(self, bsid, game, score, **extra):
        start = self.start(bsid, game=game)["detail"]
        reply = self.call("gameover", bsid, game=str(game), score=str(score), gamekey=start["gamekey"], **extra)
        self.assertEqual(reply["result"], 0)
        return reply["detail"]

    def test_gameover_gives_the_totals_before_and_after_the_best_and_the_coins_paid(self):
        bsid = self.login()["sessionid"]
        self.over(bsid, 3, 5000)
        first = self.over(bsid, 3, 9000)
        self.assertEqual(first["total_maxscore"] - first["total_beforemaxscore"], 4000)
        self.assertEqual(first["game_maxscore_ever"], 9000)
        self.assertGreaterEqual(first["addcoin"], 90)
        # A lower score keeps the best: totals equal, so no new total best.
        second = self.over(bsid, 3, 100)
        self.assertEqual(second["total_beforemaxscore"], second["total_maxscore"])
        self.assertEqual(second["game_maxscore_ever"], 9000)
        self.assertNotIn("challenge-canceled", second)

    def test_challenge_rounds_are_answered_as_not_cancelled(self):
        bsid = self.login()["sessionid"]
        self.assertIs(self.over(bsid, 2, 10, fusn="f1")["challenge-canceled"], False)
        self.assertIs(self.over(bsid, 2, 10, cusn="f2")["friend-challenge-canceled"], False)

    def test_hiddengameover_pays_at_most_one_bonus_rounds_worth(self):
        bsid = self.login()["sessionid"]
        coin = self.call("hiddengameover", bsid, cointype="gold", count="0", ruby="0")["detail"]["coin"]
        cases = [("120", "2", 120, 2), ("999999", "500", 3000, 10), ("-5", "x", 0, 0)]
        for count, ruby, paid, paid_ruby in cases:
            with self.subTest(count=count, ruby=ruby):
                d = self.call("hiddengameover", bsid, cointype="gold", count=count, ruby=ruby)["detail"]
                self.assertEqual((d["count"], d["ruby"]), (paid, paid_ruby))
                self.assertEqual(d["coin"], coin + paid)
                coin = d["coin"]

    def test_the_timeline_reward_is_paid_once(self):
        bsid = self.login()["sessionid"]
        reward = {"timeLine-totalScore": True, "timeLine-totalScore-rewardAmount": 300}
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"timeLine": reward}})[0], 200)
        coin = self.call("hiddengameover", bsid, cointype="gold", count="0", ruby="0")["detail"]["coin"]
        first = self.call("timeline", bsid, type="totalScore")["detail"]
        self.assertEqual((first["addcoin"], first["coin"]), (300, coin + 300))
        again = self.call("timeline", bsid, type="totalScore")["detail"]
        self.assertEqual((again["addcoin"], again["coin"]), (0, coin + 300))

    def test_each_post_offer_is_paid_once_in_its_currency(self):
        bsid = self.login()["sessionid"]
        offers = {"timeLine": {"timeLine-levelup": True, "timeLine-levelup-rewardType": "cash",
                               "timeLine-levelup-rewardAmount": 3},
                  "timeLineRanking": True, "timeLineRankingType": "coin", "timeLineRankingAmount": 400}
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": offers})[0], 200)
        base = self.call("timeline", bsid, type="totalScore")["detail"]   # nothing offered: nothing paid
        self.assertEqual((base["addcoin"], base["addcash"]), (0, 0))
        cases = [("levelup", 0, 3), ("ranking", 400, 0), ("levelup", 0, 0), ("ranking", 0, 0)]
        coin, cash = base["coin"], base["cash"]
        for kind, addcoin, addcash in cases:
            with self.subTest(kind=kind):
                d = self.call("timeline", bsid, type=kind, character="1")["detail"]
                coin, cash = coin + addcoin, cash + addcash
                self.assertEqual((d["addcoin"], d["addcash"], d["coin"], d["cash"]), (addcoin, addcash, coin, cash))
        self.assertEqual(self.call("timeline", bsid, type="brag")["result"], 400)

    def test_a_new_level_pays_its_cash_and_carries_the_post_offer(self):
        bsid = self.login()["sessionid"]
        offer = {"timeLine-levelup": True, "timeLine-levelup-rewardType": "coin", "timeLine-levelup-rewardAmount": 300}
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"timeLine": offer, "levelupCash": 5}})[0],
                         200)
        cash = self.call("timeline", bsid, type="totalScore")["detail"]["cash"]
        d = self.over(bsid, 2, 100000)
        self.assertEqual(d["newlevel"], 4)
        levels = [b for b in d["bonus"] if b["name"] == "newlevel"]
        self.assertEqual([b["addcash"] for b in levels], [5])
        self.assertEqual(d["cash"], cash + 5)
        self.assertIs(d["timeLine"]["timeLine-levelup"], True)
        self.assertEqual(d["timeLine"]["timeLine-levelup-rewardAmount"], 300)
        paid = self.call("timeline", bsid, type="levelup", character="1")["detail"]
        self.assertEqual(paid["addcoin"], 300)
        # No new level: no cash and the offer, once paid, stays off.
        d = self.over(bsid, 2, 10)
        self.assertEqual(d["newlevel"], 0)
        self.assertFalse(d.get("timeLine", {}).get("timeLine-levelup", False))


if __name__ == "__main__":
    unittest.main()
