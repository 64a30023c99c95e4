"""The daily points boxes: "event" of type "dailypoint-openbox"."""

import unittest

from test_account_commands import NOW, AccountServer


class DailyPointBoxTest(AccountServer):
    def points(self, usn, value):
        roulette = {"gachaPoint": value, "todayMissionScript": {"m1": {"type": "score", "mission_score": 50000,
                                                                        "amount": 300}}}
        fields = {"rouletteGacha": roulette}
        self.assertEqual(self.c.control("account", {"usn": usn, "set": fields})[0], 200)

    def open_box(self, bsid):
        return self.call("event", bsid, type="dailypoint-openbox")

    def test_each_box_pays_once_and_spends_its_points(self):
        self.points("mb1", 250)
        bsid = self.login("mb1")["sessionid"]
        first = self.open_box(bsid)
        self.assertEqual(first["result"], 0, first)
        d = first["detail"]
        self.assertEqual((d["addcoin"], d["dailypointused"], d["rouletteGacha"]["gachaPoint"]), (100, 100, 250))
        second = self.open_box(bsid)["detail"]
        self.assertEqual((second["dailypointused"], second["coin"]), (200, d["coin"] + 100))
        self.assertEqual(self.open_box(bsid)["result"], 7)   # 50 points left: no box

    def test_below_one_box_and_a_new_day(self):
        self.points("mb2", 99)
        bsid = self.login("mb2")["sessionid"]
        self.assertEqual(self.open_box(bsid)["result"], 7)
        # The points were earned yesterday: reset, answered 6, nothing left to open.
        self.points("mb2", 400)
        self.at(NOW + 86400)
        bsid = self.login("mb2")["sessionid"]
        self.assertEqual(self.open_box(bsid)["result"], 6)
        self.assertEqual(self.open_box(bsid)["result"], 7)
        self.assertEqual(self.login("mb2")["rouletteGacha"]["gachaPoint"], 0)

if __name__ == "__main__":
    unittest.main()
