"""The partner games: the banner's install report and the Quelbo flags of "gameover"."""

import unittest

from test_account_commands import AccountServer


class PartnerTest(AccountServer):
    def set(self, usn, fields):
        self.assertEqual(self.c.control("account", {"usn": usn, "set": fields})[0], 200)

    def test_the_banner_report_needs_the_mission_and_a_plain_answer(self):
        bsid = self.login("pz1")["sessionid"]
        self.assertEqual(self.call("zadive-banner", bsid, **{"game-installed": "Y", "banner-id": "1"})["result"], 10)
        self.set("pz1", {"zadive": {"stage1": 0, "stage5": 0, "stage10": 0}})
        login = self.login("pz1")
        self.assertEqual(login["zadive"]["stage1"], 0)
        bsid = login["sessionid"]
        for installed, result in (("N", 0), ("Y", 0), ("yes", 400), ("", 400)):
            reply = self.call("zadive-banner", bsid, **{"game-installed": installed, "banner-id": "1"})
            self.assertEqual(reply["result"], result, installed)
        mission = self.c.control("account?usn=pz1")[1]["account"]["zadive"]
        self.assertEqual((mission["game-installed"], mission["banner-id"]), ("Y", 1))

    def test_a_quelbo_flag_goes_out_with_the_next_round_only(self):
        self.set("pq1", {"quelbo-pending": ["quelbo-clear-play1", "quelbo-clear-todaygames-200"]})
        bsid = self.login("pq1")["sessionid"]
        rounds = []
        for _ in range(2):
            start = self.start(bsid, game=1)["detail"]
            d = self.call("gameover", bsid, game="1", score="1000", gamekey=start["gamekey"])["detail"]
            rounds.append((d.get("quelbo-clear-play1"), d.get("quelbo-clear-todaygames-200")))
        self.assertEqual(rounds, [(True, True), (None, None)])


if __name__ == "__main__":
    unittest.main()
