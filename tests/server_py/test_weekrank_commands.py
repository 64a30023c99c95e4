"""The stand-in server's weekly ranking: a life to a friend ("message") with its refusals 3 and
6, the all-player pages ("every/paging", "every/friend/paging") and the profile pictures."""

import unittest
import urllib.error
import urllib.request

from test_account_commands import NOW, AccountServer


class WeekRankTest(AccountServer):
    def send(self, bsid, to, **extra):
        return self.call("message", bsid, to=to, key="sendlife", value="1", **extra)

    def test_a_life_goes_once_per_cool_down_and_not_to_a_friend_who_refuses(self):
        bsid = self.login("w1")["sessionid"]
        root = self.send(bsid, "u-mimi", wakeup="1")
        self.assertEqual(root["result"], 0, root)
        d = root["detail"]
        self.assertEqual((d["blocksave"], d["blockmessage"]), ("N", "N"))
        self.assertTrue(d["lifesend_addCoin"])
        self.assertTrue(d["wakeup"])
        # The message-refusing friend's flag comes back with the reply.
        self.assertEqual(self.send(bsid, "u-bo")["detail"]["blockmessage"], "Y")
        self.assertEqual(self.send(bsid, "u-lia")["result"], 3)
        cases = [(NOW + 7199, 6), (NOW + 7200, 0)]
        for when, result in cases:
            self.at(when)
            root = self.send(bsid, "u-mimi")
            self.assertEqual(root["result"], result, (when, root))
        self.assertEqual(self.call("message", bsid, to="u-mimi", key="other", value="1")["result"], 400)
        self.assertNotEqual(self.send("not-a-session", "u-mimi")["result"], 0)

    def test_pages_rank_every_known_player_by_score(self):
        bsid = self.login("w2")["sessionid"]
        top = self.call("every/paging", bsid, page_num="1", my_rank="0")["detail"]
        self.assertEqual(top["currentPage"], 1)
        scores = [r["score"] for r in top["everyRankScoreList"]]
        self.assertEqual(scores, sorted(scores, reverse=True))
        self.assertEqual([r["rank"] for r in top["everyRankScoreList"]], list(range(1, len(scores) + 1)))
        mine = self.call("every/paging", bsid, page_num="1", my_rank="1")["detail"]
        self.assertIn("w2", [r["userid"] for r in mine["everyRankScoreList"]])
        friends = self.call("every/friend/paging", bsid, page_num="1", my_rank="0", fusn=["u-kai", "u-mimi", "w2"])
        ids = [r["userid"] for r in friends["detail"]["everyRankScoreList"]]
        self.assertEqual(ids, ["u-kai", "u-mimi", "w2"])
        self.assertFalse(friends["detail"]["hasNextPage"])

    def test_pictures_are_served_for_plain_ids_only(self):
        with urllib.request.urlopen(self.srv.base + "/profile/u-kai.png") as r:
            self.assertEqual(r.status, 200)
            self.assertEqual(r.read(8), b"\x89PNG\r\n\x1a\n")
        for bad in ("/profile/..%2Fx.png", "/profile/a.txt"):
            with self.assertRaises(urllib.error.HTTPError):
                urllib.request.urlopen(self.srv.base + bad)

    def test_a_picture_host_may_answer_a_page_or_nothing(self):
        for path, starts in (("/profile/html-u-kai.png", b"<html>"), ("/profile/empty-u-kai.jpg", b""),
                             ("/profile/u-kai.jpg", b"\x89PNG")):
            with urllib.request.urlopen(self.srv.base + path) as r:
                self.assertEqual(r.status, 200, path)
                body = r.read()
                self.assertTrue(body.startswith(starts), path)
                if not starts:
                    self.assertEqual(body, b"")


if __name__ == "__main__":
    unittest.main()
