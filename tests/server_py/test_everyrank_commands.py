"""The stand-in server's all-player ranking: "myRank" in "login" and "gameover" (a better round
moves me up), the per-game, last-week and friends' lists, the mission and "friendinfo"'s
best games."""

import unittest

from test_roundend_commands import RoundEndServer


class EveryRankTest(RoundEndServer):
    def test_a_round_above_the_field_moves_my_rank_up_and_the_page_holds_me(self):
        bsid = self.login("p1")["sessionid"]
        before = self.login("p1")["everyRank"]["myRank"]
        bsid = self.login("p1")["sessionid"]
        d = self.over(bsid, 13, 40000)
        after = d["everyRank"]["myRank"]
        self.assertEqual(after["rank"], 1)
        self.assertLess(after["rank"], before["rank"])
        self.assertLess(after["percentage"], before["percentage"])
        self.assertIn("p1", [r["userid"] for r in d["everyRank"]["everyRankScoreList"]])
        # A weaker round keeps the week's best.
        self.assertEqual(self.over(bsid, 13, 10)["everyRank"]["myRank"]["rank"], 1)

    def test_one_games_pages_and_last_weeks_pages_rank_by_their_own_scores(self):
        bsid = self.login("p1")["sessionid"]
        self.over(bsid, 3, 16000)
        d = self.call("every/game/paging", bsid, page_num="1", game="3", my_rank="1")["detail"]
        ids = [r["userid"] for r in d["everyRankScoreList"]]
        self.assertEqual(ids[0], "p1")
        self.assertEqual([r["rank"] for r in d["everyRankScoreList"]], list(range(1, len(ids) + 1)))
        self.assertIn("pet_itemcode", d["everyRankScoreList"][0])
        last = self.call("every/yearweek/paging", bsid, page_num="1", my_rank="0")["detail"]
        scores = [r["score"] for r in last["everyRankScoreList"]]
        self.assertEqual(scores, sorted(scores, reverse=True))
        for cmd, params in (("every/game/paging", {"page_num": "1", "game": "41"}),
                            ("every/yearweek/paging", {"page_num": "0"}), ("weeklygame", {"game": "0"})):
            self.assertEqual(self.call(cmd, bsid, **params)["result"], 400, cmd)

    def test_friends_lists_name_me_and_the_friends_asked_for(self):
        bsid = self.login("p1")["sessionid"]
        week = self.call("weeklygame", bsid, game="13", usn="p1", fusn=["u-mimi", "u-bo", "nobody"])["detail"]
        self.assertEqual([r["userid"] for r in week["ranking"]], ["p1", "u-mimi", "u-bo"])
        last = self.call("lastweek", bsid, fusn=["u-mimi"])["detail"]
        self.assertEqual([r["userid"] for r in last["ranking"]], ["p1", "u-mimi"])

    def test_a_mission_is_kept_in_the_account_and_pays_rubies_only_from_the_top_percent(self):
        bsid = self.login("p1")["sessionid"]
        for percentage, kind in (("0", "cash"), ("12", "coin")):
            m = self.call("every/mission", bsid, percentage=percentage, rank="5", score="1000")["detail"]["mission"]
            self.assertEqual((m["type"], m["mission_score"]), (kind, 6000))
            self.assertGreater(m["midnight"], m["now"])
        self.assertEqual(self.account()["every-rank-mission"]["type"], "coin")
        self.assertNotEqual(self.call("every/mission", "not-a-session")["result"], 0)

    def test_friendinfo_lists_the_best_games(self):
        bsid = self.login("p1")["sessionid"]
        self.over(bsid, 13, 900)
        mine = self.call("friendinfo", bsid, fusn="p1")["detail"]["gamescores"]
        self.assertIn({"game": 13, "score": 900}, mine)
        friend = self.call("friendinfo", bsid, fusn="u-mimi")["detail"]["gamescores"]
        self.assertEqual(len(friend), 8)


if __name__ == "__main__":
    unittest.main()
