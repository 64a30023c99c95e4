"""The stand-in server's seven-day attendance: "attend7" takes only the cell the board opens,
once a day, pays that day's reward, and the login of that day stops carrying the phase."""

import unittest

from test_account_commands import NOW, AccountServer


class Attend7Test(AccountServer):
    # A week around NOW (2023-11-14).
    PERIOD = {"attend7-begin": {"year": 2023, "month": 10, "day": 10, "hour": 0, "minute": 0, "weekday": 6},
              "attend7-end": {"year": 2023, "month": 10, "day": 20, "hour": 23, "minute": 59, "weekday": 2}}

    def board(self, usn, phase, route1, route2):
        values = {"attend7-phase": phase, "attend7-phase-route1": route1, "attend7-phase-route2": route2}
        values.update(self.PERIOD)
        self.assertEqual(self.c.control("account", {"usn": usn, "set": values})[0], 200)
        return self.login(usn)["sessionid"]

    def test_after_the_week_the_login_leaves_the_board_out_and_claims_fail(self):
        # The starting account's week ends on 2024-01-14 23:59.
        self.assertIn("attend7-phase", self.login("o1"))
        self.at(1705276800)   # 2024-01-15 00:00
        detail = self.login("o1")
        self.assertNotIn("attend7-phase", detail)
        self.assertEqual(self.call("attend7", detail["sessionid"], phase="21")["result"], 31)
        self.at(NOW)
        self.board("o2", 12, 12, 0)
        self.at(NOW + 10 * 86400)
        self.assertNotIn("attend7-phase", self.login("o2"))

    def test_only_the_open_cell_of_the_next_day_is_taken(self):
        # (board phase, claimed phase, result)
        cases = [(0, 11, 0), (0, 12, 0), (0, 21, 31), (12, 21, 0), (12, 22, 0), (22, 31, 31), (22, 32, 0),
                 (32, 41, 0), (51, 61, 0), (51, 62, 31), (61, 72, 0), (62, 73, 31), (72, 81, 31), (12, 12, 31)]
        for i, (phase, claim, result) in enumerate(cases):
            bsid = self.board("a%d" % i, phase, 0, 0)
            root = self.call("attend7", bsid, phase=str(claim))
            self.assertEqual(root["result"], result, (phase, claim, root))

    def test_a_claim_pays_the_day_once_and_the_login_stops_showing_the_board(self):
        bsid = self.board("b1", 12, 12, 0)
        root = self.call("attend7", bsid, phase="22")
        self.assertEqual(root["result"], 0, root)
        d = root["detail"]
        self.assertEqual(d["addcash"], 1)
        self.assertEqual(d["cash"], 11)
        again = self.call("attend7", bsid, phase="32")
        self.assertEqual(again["result"], 32)
        detail = self.login("b1")
        self.assertNotIn("attend7-phase", detail)
        self.assertEqual(detail["attend7-phase-route1"], 22)
        # The next day the board is due again, at the phase claimed.
        self.at(NOW + 86400)
        detail = self.login("b1")
        self.assertEqual(detail["attend7-phase"], 22)
        root = self.call("attend7", detail["sessionid"], phase="32")
        self.assertEqual(root["result"], 0, root)

    def test_day_seven_gives_the_character_and_remembers_route_two(self):
        bsid = self.board("c1", 61, 32, 61)
        d = self.call("attend7", bsid, phase="71")["detail"]
        self.assertEqual(d["new-character"], 2)
        detail = self.login("c1")
        self.assertEqual(detail["attend7-phase-route2"], 71)
        self.assertIn(2, [c["character"] for c in detail["charcterlist"]])


if __name__ == "__main__":
    unittest.main()
