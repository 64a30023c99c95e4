"""The stand-in server's tournament: "login" carries the record and the prize page, the sign-up
is free first and paid later, refused for another game, a score not above the registered one or
too few rubies; the hall of fame orders by medals."""

import unittest

from test_roundend_commands import RoundEndServer


class TournamentTest(RoundEndServer):
    def test_login_carries_the_running_and_the_ended_tournament(self):
        d = self.login("p1")
        self.assertEqual(d["tour"]["game"], 3)
        self.assertIn("earlier-tour", d)
        self.assertIn("tour-medals", d)
        self.assertTrue(d["tour-result"]["url"])

    def test_signup_paths(self):
        d = self.login("p1")
        bsid, cash, registered = d["sessionid"], d["cash"], d["tour"]["score"]
        for game, score in ((2, registered + 10), (3, registered), (3, registered - 1)):
            self.assertEqual(self.call("tournament/signup", bsid, game=str(game), score=str(score))["result"], 410)
        r = self.call("tournament/signup", bsid, game="3", score=str(registered + 500))
        self.assertEqual(r["result"], 0)
        self.assertEqual(r["detail"]["cash"], cash - 1)
        self.assertEqual(r["detail"]["tour"]["score"], registered + 500)
        self.assertGreaterEqual(r["detail"]["tour"]["percentage"], 1)
        self.assertEqual(self.login("p1")["tour"]["score"], registered + 500)

    def test_first_entry_is_free_and_no_rubies_refuses_a_paid_one(self):
        d = self.login("p1")
        bsid = d["sessionid"]
        tour = dict(d["tour"], score=0)
        tour.pop("percentage", None)
        self.patch(tour=tour, cash=0)
        r = self.call("tournament/signup", bsid, game="3", score="100")
        self.assertEqual((r["result"], r["detail"]["cash"]), (0, 0))
        self.assertEqual(self.call("tournament/signup", bsid, game="3", score="200")["result"], 411)

    def test_hall_of_fame_orders_by_the_highest_medals_first(self):
        bsid = self.login("p1")["sessionid"]
        rows = self.call("halloffame", bsid)["detail"]["ranking"]
        self.assertTrue(rows)
        keys = [tuple(r[k] for k in ("m1", "m2", "m3", "m4", "m5")) for r in rows]
        self.assertEqual(keys, sorted(keys, reverse=True))
        self.assertTrue(all(isinstance(r["userid"], str) for r in rows))


if __name__ == "__main__":
    unittest.main()
