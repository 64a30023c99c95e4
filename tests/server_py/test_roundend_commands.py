"""The round end beyond the account: what "gameover" adds for the result popups, the hidden
bonus game's pay checked against the round the server offered, with its cap, and the timeline
reward paid once."""

import unittest

from test_account_commands import NOW, AccountServer


class RoundEndServer(AccountServer):
    def over(self, bsid, game, score, **extra):
        start = self.start(bsid, game=game)["detail"]
        reply = self.call("gameover", bsid, game=str(game), score=str(score), gamekey=start["gamekey"], **extra)
        self.assertEqual(reply["result"], 0)
        return reply["detail"]

    def patch(self, **fields):
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": fields})[0], 200)

    def account(self):
        return self.c.control("account?usn=p1")[1]["account"]

    def offer_bonus_round(self, bsid):
        """The bonus game's entry handed out with a round end, as the lobby receives it; gives the
        coin balance after that round."""
        self.patch(life=5, rouletteGacha={"gachaPoint": 1, "isGachaPopUpEnable": True})
        over = self.over(bsid, 3, 10)
        self.assertIs(over["rouletteGacha"].get("isGachaPopUpEnable"), True)
        return self.account()["coin"]

    def bonus_over(self, bsid, **params):
        return self.call("hiddengameover", bsid, **params)


class RoundEnd(RoundEndServer):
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

    def test_gameover_gives_the_characters_level_bonus_within_the_score(self):
        bsid = self.login()["sessionid"]
        acc = self.account()
        level = next(c["level"] for c in acc["charcterlist"] if c["character"] == acc["character"])
        percent = level - 1
        d = self.over(bsid, 3, 10100)
        self.assertEqual(d["game_score"], 10100)
        self.assertEqual(d["game_characterbonus"], float(percent))
        self.assertEqual(d["game_levelscorebonus"], 10100 * percent // (100 + percent))

    def test_challenge_rounds_are_answered_as_not_cancelled(self):
        bsid = self.login()["sessionid"]
        self.assertIs(self.over(bsid, 2, 10, fusn="f1")["challenge-canceled"], False)
        # A received challenge the player holds is not cancelled; one the player lacks is.
        self.patch(challenges=[{"game": 2, "fusn": "", "cusn": "f2", "score": 5}])
        self.assertIs(self.over(bsid, 2, 10, cusn="f2")["friend-challenge-canceled"], False)
        self.assertIs(self.over(bsid, 2, 10, cusn="f2")["friend-challenge-canceled"], True)

    def test_an_answered_challenge_carries_the_vs_keys_pays_the_winner_and_is_settled(self):
        bsid = self.login()["sessionid"]
        cases = [  # (player's score, friend's score, winner bonus)
            (900, 500, 100), (500, 500, 0), (100, 500, 0)]
        for mine, friend, bonus in cases:
            with self.subTest(mine=mine, friend=friend):
                other = {"game": 4, "fusn": "", "cusn": "f7", "score": 1}
                self.patch(challenges=[{"game": 2, "fusn": "", "cusn": "f2", "score": friend}, other])
                coin = self.account()["coin"]
                d = self.over(bsid, 2, mine, cusn="f2")
                self.assertEqual((d["friendscore"], d["game_score"]), (friend, mine))
                self.assertIn("friendcoin", d)
                self.assertEqual(d["game_coin"], d["addcoin"])
                winners = [b["addcoin"] for b in d["bonus"] if b["name"] == "winner"]
                self.assertEqual(winners, [bonus] if bonus else [])
                self.assertEqual(d["coin"] - coin, d["addcoin"] + bonus)
                self.assertEqual(d["challenges"], [other])
                self.assertNotIn("every-pick", d)

    def test_only_the_players_own_challenges_are_settled_or_cancelled(self):
        entry = {"game": 2, "fusn": "", "cusn": "f2", "score": 5}
        for usn in ("p1", "p2"):
            self.assertEqual(self.c.control("account", {"usn": usn, "set": {"challenges": [dict(entry)]}})[0], 200)
        bsid = self.login()["sessionid"]
        self.over(bsid, 2, 10, cusn="f2")
        self.patch(challenges=[dict(entry, game=3)])
        self.assertEqual(self.call("cancelchallenge", bsid, game="3", cusn="f2")["result"], 0)
        other = self.c.control("account?usn=p2")[1]["account"]
        self.assertEqual(other["challenges"], [entry])

    def test_ordinary_rounds_unlock_the_daily_pick_at_the_first_fifth_and_ninth_round(self):
        bsid = self.login()["sessionid"]
        # Off unless the account asks for it.
        self.assertEqual(self.over(bsid, 3, 100)["every-pick"], {"step": 1, "pick-possible": False})
        self.patch(life=99, dailyPick=True)
        offers = [self.over(bsid, 3, 100)["every-pick"] for _ in range(9)]
        self.assertEqual([o["step"] for o in offers], [1, 1, 1, 1, 2, 2, 2, 2, 3])
        self.assertTrue(all(o["pick-possible"] for o in offers))
        # A challenge round sent by the player offers no pick.
        self.assertNotIn("every-pick", self.over(bsid, 3, 100, fusn="f1"))


class DailyPick(RoundEndServer):
    GIFTS = {1: ("coin", 50), 2: ("coin", 100), 3: ("coin", 1000), 4: ("cash", 1), 5: ("cash", 10),
             6: ("cash", 20), 7: ("life", 1), 8: ("life", 5)}

    def test_a_pick_pays_its_gift_once_and_a_repeat_answers_the_same_gift(self):
        bsid = self.login()["sessionid"]
        self.patch(dailyPick=True)
        self.assertEqual(self.call("pick", bsid)["result"], 41)   # nothing unlocked yet
        self.over(bsid, 3, 100)
        before = self.account()
        first = self.call("pick", bsid)
        self.assertEqual(first["result"], 0, first)
        got = first["detail"]["pick"]
        self.assertIn(got["itemIdx"], self.GIFTS)
        key, amount = self.GIFTS[got["itemIdx"]]
        after = self.account()
        self.assertEqual(after[key] - before[key], amount)
        self.assertEqual(got["item-reward"][key], after[key])
        for k in ("coin", "cash", "life", "maxlife", "nextlifecharge", "now"):
            self.assertIn(k, got["item-reward"])
        again = self.call("pick", bsid)["detail"]["pick"]
        self.assertEqual(again["itemIdx"], got["itemIdx"])
        self.assertEqual(self.account()[key], after[key])
        # The round after a pick offers the same step as already picked.
        self.assertEqual(self.over(bsid, 3, 100)["every-pick"], {"step": 1, "pick-possible": False})

    def test_all_three_picked_gives_step_four_and_a_new_day_starts_over(self):
        bsid = self.login()["sessionid"]
        self.patch(life=99, dailyPick=True)
        for round_no in range(1, 10):
            self.over(bsid, 3, 100)
            if round_no in (1, 5, 9):
                self.assertEqual(self.call("pick", bsid)["result"], 0)
        self.assertEqual(self.over(bsid, 3, 100)["every-pick"], {"step": 4, "pick-possible": False})
        self.at(NOW + 86400)
        bsid = self.login()["sessionid"]
        self.assertEqual(self.over(bsid, 3, 100)["every-pick"], {"step": 1, "pick-possible": True})

    def test_hiddengameover_pays_the_offered_round_once_and_at_most_one_rounds_worth(self):
        bsid = self.login()["sessionid"]
        cases = [("120", 120), ("0", 0), ("999999", 1800)]
        for count, paid in cases:
            with self.subTest(count=count):
                coin = self.offer_bonus_round(bsid)
                r = self.bonus_over(bsid, cointype="gold", count=count, ruby="0")
                self.assertEqual(r["result"], 0, r)
                d = r["detail"]
                self.assertEqual((d["count"], d["ruby"], d["coin"]), (paid, 0, coin + paid))
                again = self.bonus_over(bsid, cointype="gold", count=count, ruby="0")
                self.assertEqual(again["result"], 63, "one report per offered round")
                self.assertEqual(self.account()["coin"], coin + paid)

    def test_hiddengameover_refuses_a_report_that_does_not_match_the_offer(self):
        bsid = self.login()["sessionid"]
        self.assertEqual(self.bonus_over(bsid, cointype="gold", count="5", ruby="0")["result"], 63,
                         "nothing offered: nothing to report")
        cases = [{"count": "-5", "ruby": "0"}, {"count": "x", "ruby": "0"}, {"count": "3.5", "ruby": "0"},
                 {"ruby": "0"}, {"count": "5", "ruby": "2"}, {"count": "5", "ruby": "-1"},
                 {"count": "5", "ruby": "0", "cointype": "silver"}, {"count": "5", "ruby": "0", "cointype": ""}]
        for params in cases:
            with self.subTest(**params):
                coin = self.offer_bonus_round(bsid)
                cash = self.account()["cash"]
                self.assertEqual(self.bonus_over(bsid, **{"cointype": "gold", **params})["result"], 64)
                # The refused report settled its offer: a corrected one is not paid either.
                self.assertEqual(self.bonus_over(bsid, cointype="gold", count="5", ruby="0")["result"], 63)
                self.assertEqual((self.account()["coin"], self.account()["cash"]), (coin, cash))

    def test_the_timeline_reward_is_paid_once(self):
        bsid = self.login()["sessionid"]
        reward = {"timeLine-totalScore": True, "timeLine-totalScore-rewardAmount": 300}
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"timeLine": reward}})[0], 200)
        coin = self.account()["coin"]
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


    def test_a_due_post_offer_comes_with_every_round_not_only_a_level_up(self):
        bsid = self.login()["sessionid"]
        offer = {"timeLine-totalScore": True, "timeLine-totalScore-rewardType": "coin",
                 "timeLine-totalScore-rewardAmount": 200}
        self.patch(timeLine=offer)
        d = self.over(bsid, 2, 10)
        self.assertEqual(d["newlevel"], 0)
        self.assertIs(d["timeLine"]["timeLine-totalScore"], True)
        self.assertEqual(d["timeLine"]["timeLine-totalScore-rewardAmount"], 200)
        # Once paid nothing is due: the round comes without it.
        self.call("timeline", bsid, type="totalScore")
        self.assertNotIn("timeLine", self.over(bsid, 2, 10))


if __name__ == "__main__":
    unittest.main()
