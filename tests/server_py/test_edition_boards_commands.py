"""The stand-in server's side of the other editions' boards: the data-driven attendance board
takes only a child of the cell claimed last, once a day, and keeps it in the route of its half
of the week; "event" of type "wakeup" pays a reached step once; the login carries the boards'
records."""

import json
import os
import unittest

from test_account_commands import NOW, AccountServer

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def tree():
    with open(os.path.join(ROOT, "data", "gamedata", "common", "s_attendance.json")) as f:
        return json.load(f)["tree"]


class EditionBoardsTest(AccountServer):
    PERIOD = {"attend7-begin": {"year": 2023, "month": 10, "day": 10, "hour": 0, "minute": 0, "weekday": 6},
              "attend7-end": {"year": 2023, "month": 10, "day": 20, "hour": 23, "minute": 59, "weekday": 2}}

    def board(self, usn, phase, route1=0, route2=0):
        values = {"attend7-phase": phase, "attend7-phase-route1": route1, "attend7-phase-route2": route2,
                  "attend7-tree": tree()}
        values.update(self.PERIOD)
        self.assertEqual(self.c.control("account", {"usn": usn, "set": values})[0], 200)
        return self.login(usn)["sessionid"]

    def test_a_tree_board_takes_only_the_children_of_the_last_cell(self):
        # (board phase, claimed key, result)
        cases = [(0, 11, 0), (0, 21, 31), (11, 21, 0), (11, 22, 0), (11, 31, 31), (21, 31, 0), (21, 32, 31),
                 (41, 52, 0), (62, 72, 0), (62, 71, 31), (72, 81, 31)]
        for i, (phase, claim, result) in enumerate(cases):
            root = self.call("attend7", self.board("t%d" % i, phase), phase=str(claim))
            self.assertEqual(root["result"], result, (phase, claim, root))

    def test_a_tree_claim_is_kept_in_the_route_of_its_half_once_a_day(self):
        bsid = self.board("r1", 11, 11, 0)
        self.assertEqual(self.call("attend7", bsid, phase="22")["result"], 0)
        self.assertEqual(self.call("attend7", bsid, phase="32")["result"], 32)
        detail = self.login("r1")
        self.assertNotIn("attend7-phase", detail)
        self.assertEqual(detail["attend7-phase-route1"], 22)
        # The join day (4, one cell) changes no route; the days after it go to route 2.
        for day, key in ((1, "32"), (2, "41"), (3, "52")):
            self.at(NOW + day * 86400)
            bsid = self.login("r1")["sessionid"]
            self.assertEqual(self.call("attend7", bsid, phase=key)["result"], 0, key)
        detail = self.login("r1")
        self.assertEqual((detail["attend7-phase-route1"], detail["attend7-phase-route2"]), (32, 52))

    def test_the_wakeup_event_pays_a_reached_step_once(self):
        detail = self.login("w1")
        self.assertEqual(detail["wakeup-event"]["wakeup-count"], 12)
        bsid = detail["sessionid"]
        coin = detail["coin"]
        root = self.call("event", bsid, type="wakeup", reward="10")
        self.assertEqual(root["result"], 0, root)
        event = root["detail"]["wakeup-event"]
        self.assertEqual((event["addcoin"], event["coin"], event["reward10"]), (1000, coin + 1000, True))
        self.assertTrue(event["reward5"])
        self.assertFalse(event["reward30"])
        # (step, result): claimed already, not reached, no such step.
        for step, result in (("10", 31), ("5", 31), ("30", 31), ("7", 400), ("x", 400)):
            self.assertEqual(self.call("event", bsid, type="wakeup", reward=step)["result"], result, step)
        self.assertTrue(self.login("w1")["wakeup-event"]["reward10"])

    def test_the_login_carries_the_other_editions_records(self):
        self.board("l1", 11)
        detail = self.login("l1")
        self.assertEqual(detail["invitation"]["after"], 5)
        self.assertEqual(len(detail["attend"]["config"]), 3)
        self.assertNotIn("attend7-tree", detail)


if __name__ == "__main__":
    unittest.main()
