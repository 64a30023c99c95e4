"""The mission list's reward claims: "getreward" and the claim types of "event"."""

import unittest

from test_account_commands import AccountServer


class MissionClaimsTest(AccountServer):
    def claim(self, bsid, **params):
        if not params:
            return self.call("getreward", bsid)
        return self.call("event", bsid, **params)

    def test_a_cleared_mission_pays_once(self):
        # The new player's account: attendance 7 days, the buy pet mission at 1 of 5, the
        # daily play at 1 of 3.
        bsid = self.login("ms1")["sessionid"]
        first = self.claim(bsid, type="attendance")
        self.assertEqual(first["result"], 0, first)
        d = first["detail"]
        self.assertEqual((d["addcoin"], d["addcash"], d["cash"]), (0, 5, 15))
        self.assertEqual(self.claim(bsid, type="attendance")["result"], 7)
        self.assertIs(self.login("ms1")["attendance"]["rewarded"], True)

    def test_missions_not_cleared_answer_6(self):
        bsid = self.login("ms2")["sessionid"]
        cases = [{}, {"type": "dailyplay"}, {"type": "play6"}, {"type": "playall"}, {"type": "cc-act"},
                 {"type": "cc-bonus"}, {"type": "pet-mission", "mission": "buy"}]
        for params in cases:
            with self.subTest(params=params):
                self.assertEqual(self.claim(bsid, **params)["result"], 6)

    def test_bad_claims_are_refused(self):
        bsid = self.login("ms3")["sessionid"]
        self.assertEqual(self.claim(bsid, type="pet-mission", mission="fly")["result"], 400)
        self.assertEqual(self.claim(bsid, type="bingo")["result"], 7)   # no bingo pending ("N")
        self.assertEqual(self.call("getreward", "no-such-session")["result"], 99)


if __name__ == "__main__":
    unittest.main()
