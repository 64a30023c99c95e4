"""The stand-in server's regional competition: "login" carries the region state, "area/change"
joins and later moves, "area/ranking" lists my region with hidden profiles marked."""

import unittest

from test_roundend_commands import RoundEndServer


class AreaTest(RoundEndServer):
    def test_login_carries_the_competition_and_no_region_at_first(self):
        d = self.login("p1")
        self.assertEqual(d["area"], 1)
        self.assertEqual((d["area-region"], d["area_next_region"], d["area-ranking"]), (0, 0, 0))

    def test_the_first_choice_joins_at_once_and_a_later_one_waits_for_next_week(self):
        bsid = self.login("p1")["sessionid"]
        d = self.call("area/change", bsid, region="2", **{"katalk-name": "Me", "katalk-picture": "http://x/p1.png"})
        self.assertEqual(d["result"], 0)
        self.assertEqual(d["detail"]["area-region"], 2)
        self.assertEqual(d["detail"]["area_next_region"], 0)
        self.assertGreater(d["detail"]["area-ranking"], 0)
        moved = self.call("area/change", bsid, region="4")["detail"]
        self.assertEqual((moved["area-region"], moved["area_next_region"]), (2, 4))
        back = self.call("area/change", bsid, region="2")["detail"]
        self.assertEqual((back["area-region"], back["area_next_region"]), (2, 0))
        relogin = self.login("p1")
        self.assertEqual(relogin["area-region"], 2)
        bsid = relogin["sessionid"]
        for bad in ("0", "99", "x"):
            self.assertEqual(self.call("area/change", bsid, region=bad)["result"], 400, bad)

    def test_the_ranking_lists_my_region_best_first_with_me_and_hidden_profiles(self):
        bsid = self.login("p1")["sessionid"]
        self.assertEqual(self.call("area/ranking", bsid)["detail"], {"userlist": [], "ranking": 0})
        self.call("area/change", bsid, region="1", **{"katalk-name": "Me"})
        self.over(bsid, 13, 20000)
        d = self.call("area/ranking", bsid)["detail"]
        rows = d["userlist"]
        scores = [r["score"] for r in rows]
        self.assertEqual(scores, sorted(scores, reverse=True))
        ids = [r["userid"] for r in rows]
        self.assertIn("p1", ids)
        self.assertEqual(d["ranking"], ids.index("p1") + 1)
        self.assertEqual(rows[ids.index("p1")]["name"], "Me")
        self.assertEqual(rows[ids.index("u-bo")]["show_info"], 0)
        for key in ("usn", "pic", "character", "pet_itemcode"):
            self.assertIn(key, rows[0])


if __name__ == "__main__":
    unittest.main()
