"""Challenge rounds from the friend list: "startgame" naming a friend ("fusn"), the challenge it
leaves in the account, the score "gameover" gives it, and the cancel that withdraws it."""

import unittest

from test_account_commands import AccountServer


class TogetherTest(AccountServer):
    def challenges(self, bsid):
        return self.call("challengestatus", bsid)["detail"]["challenges"]

    def account(self, usn):
        return self.c.control("account?usn=" + usn)[1]["account"]

    def test_only_a_friend_can_be_challenged_and_a_refusal_spends_nothing(self):
        login = self.login("t1")
        bsid = login["sessionid"]
        before = self.account("t1")
        cases = (("u-mimi", 0), ("t1", 11), ("nobody", 11))
        for fusn, result in cases:
            reply = self.call("startgame", bsid, game="7", fusn=fusn, item=["101"])
            self.assertEqual(reply["result"], result, fusn)
        after = self.account("t1")
        # One round started (the friend's): one life and no more.
        self.assertEqual(after["life"], before["life"] - 1)
        sent = [c for c in self.challenges(bsid) if c.get("fusn") == "u-mimi"]
        self.assertEqual(sent, [{"game": 7, "fusn": "u-mimi", "cusn": "", "score": 0}])

    def test_a_second_challenge_of_the_same_game_and_friend_is_refused(self):
        bsid = self.login("t2")["sessionid"]
        results = [self.call("startgame", bsid, game="7", fusn="u-mimi")["result"] for _ in range(2)]
        self.assertEqual(results, [0, 13])
        # Another game or another friend is a challenge of its own.
        self.assertEqual(self.call("startgame", bsid, game="8", fusn="u-mimi")["result"], 0)
        self.assertEqual(self.call("startgame", bsid, game="7", fusn="u-kai", again="1")["result"], 0)

    def test_the_round_end_scores_the_challenge_and_lists_the_challenges(self):
        bsid = self.login("t3")["sessionid"]
        start = self.call("startgame", bsid, game="7", fusn="u-mimi")["detail"]
        end = self.call("gameover", bsid, game="7", score="1234", fusn="u-mimi", gamekey=start["gamekey"])
        self.assertEqual(end["result"], 0)
        listed = [c for c in end["detail"]["challenges"] if c.get("fusn") == "u-mimi"]
        self.assertEqual(listed, [{"game": 7, "fusn": "u-mimi", "cusn": "", "score": 1234}])
        # A plain round end says nothing of challenges.
        start = self.start(bsid, game=2)["detail"]
        plain = self.call("gameover", bsid, game="2", score="10", gamekey=start["gamekey"])["detail"]
        self.assertNotIn("challenges", plain)
        # Withdrawn, it is gone for good.
        self.assertEqual(self.call("cancelchallenge", bsid, game="7", fusn="u-mimi")["result"], 0)
        self.assertFalse([c for c in self.challenges(bsid) if c.get("fusn") == "u-mimi"])
        self.assertEqual(self.call("cancelchallenge", bsid, game="7", fusn="u-mimi")["result"], 30)

    def test_a_dropped_start_reply_still_started_the_round(self):
        bsid = self.login("t4")["sessionid"]
        self.assertEqual(self.c.control("fault", {"kind": "drop", "cmd": "startgame"})[0], 200)
        with self.assertRaises(Exception):
            self.call("startgame", bsid, game="7", fusn="u-mimi")
        self.assertEqual(self.call("startgame", bsid, game="7", fusn="u-mimi", again="1")["result"], 0)


    def test_the_preset_players_start_with_the_partner_mission_in_each_state(self):
        cases = (("u-zadive-open", 0), ("u-zadive-reached", 2), ("u-zadive-unoffered", 3), ("u-zadive-none", None),
                 ("t5", None))
        for usn, stage in cases:
            login = self.login(usn)
            if stage is None:
                self.assertNotIn("zadive", login, usn)
            else:
                self.assertEqual(login["zadive"]["stage10"], stage, usn)
            # The rest is the starting account.
            self.assertEqual(login["life"], 4, usn)


if __name__ == "__main__":
    unittest.main()
