"""The account commands of the stand-in server: "login", "startgame", "gameover", "refresh",
against the real server on a free port with its clock pinned."""

import unittest

import support

NOW = 1700000000


table = support.table


class AccountServer(support.ServerTestCase):
    def setUp(self):
        super().setUp()
        self.at(NOW)

    def at(self, seconds):
        self.assertEqual(self.c.control("settings", {"now": seconds})[0], 200)

    def login(self, usn="p1"):
        root = self.c.call("login", {"usn": usn, "bsid": ""})
        self.assertEqual(root["result"], 0)
        return root["detail"]

    def call(self, cmd, bsid, **params):
        params["bsid"] = bsid
        return self.c.call(cmd, params)

    def start(self, bsid, game=1, items=()):
        params = {"game": str(game)}
        if items:
            params["item"] = [str(i) for i in items]
        return self.call("startgame", bsid, **params)


class LoginTest(AccountServer):
    def test_login_carries_every_member_of_the_starting_account(self):
        start = table("account")
        detail = self.login()
        relative = set(start["_relative"])
        for key, value in start.items():
            if key.startswith("_"):
                self.assertNotIn(key, detail)
                continue
            self.assertIn(key, detail, key)
            if key not in relative and not isinstance(value, (dict, list)):
                self.assertEqual(detail[key], value, key)
        # Times given from the account's creation are server times now; 0 stays "none".
        self.assertEqual(detail["nextlifecharge"], NOW + 200)
        self.assertEqual(detail["lifetime"], 0)
        self.assertEqual(detail["tour"]["tonight12pm"], NOW + 43200)
        self.assertEqual(detail["pets"][0]["last_coin_charge"], NOW - 60)
        self.assertEqual(detail["care"]["nextact2"], 0)
        # Every object that carries a clock carries the server's.
        for obj in ("tour", "care", "buffTime", "free-game-time", "new-wakeup", "every-rank-mission"):
            self.assertEqual(detail[obj]["now"], NOW, obj)
        self.assertEqual(detail["now"], NOW)
        self.assertTrue(detail["newuser"])
        self.assertTrue(detail["sessionid"])
        again = self.login()
        self.assertFalse(again["newuser"])
        # The creation times are kept; a later login does not move them again.
        self.assertEqual(again["nextlifecharge"], NOW + 200)

    def test_lives_charge_while_the_clock_runs(self):
        bsid = self.login()["sessionid"]
        self.at(NOW + 601)
        detail = self.call("refresh", bsid)["detail"]
        # 4 of 5 at creation, charge due at +200: one life, and the lives are full.
        self.assertEqual((detail["life"], detail["nextlifecharge"]), (5, 0))
        self.assertEqual(detail["now"], NOW + 601)


class RoundTest(AccountServer):
    def test_round_start_uses_a_life_stock_and_coins(self):
        bsid = self.login()["sessionid"]
        root = self.start(bsid, game=1, items=[102, 103])
        self.assertEqual(root["result"], 0, root)
        d = root["detail"]
        self.assertEqual(d["life"], 3)
        # 102 from the stock (1 held), 103 bought at today's sale price (101 would be free).
        self.assertEqual(d["coin"], 800)
        self.assertEqual(d["inventory"]["102"], 0)
        self.assertEqual(sorted(d["effects"]), [3, 4])
        self.assertTrue(d["gamekey"])
        self.assertEqual(d["log_serial"], 1)
        for key in ("time-bonus", "magic-itemcode", "petEffects", "magic1", "magic2", "magicstep",
                    "freegame", "now", "nextlifecharge"):
            self.assertIn(key, d)

    def test_the_own_item_gives_the_effect_of_the_game_played(self):
        cases = [(16, [29]), (8, [21]), (6, [19]), (12, [25]), (1, [11]), (20, [35]), (31, [25]),
                 (3, [31]), (33, [24]), (40, [60])]   # 3 reads no own effect: the default +3 s
        for game, effects in cases:
            with self.subTest(game=game):
                self.assertEqual(self.c.control("reset", {})[0], 200)
                bsid = self.login()["sessionid"]
                root = self.start(bsid, game=game, items=[400])
                self.assertEqual(root["result"], 0, root)
                self.assertEqual(root["detail"]["effects"], effects)

    def test_round_start_refusals(self):
        bsid = self.login()["sessionid"]
        cases = [
            ("no such game", {"coin": 1000}, 41, [], 400),
            ("coins short", {"coin": 100}, 1, [103], 3),
            ("no lives", {"life": 0, "nextlifecharge": 0}, 1, [], 2),
        ]
        for name, patch, game, items, result in cases:
            with self.subTest(name):
                self.c.control("account", {"usn": "p1", "set": patch})
                self.assertEqual(self.start(bsid, game, items)["result"], result)
        # The free game needs no life.
        self.assertEqual(self.start(bsid, 5)["result"], 0)

    def test_round_end_scores_and_bonuses(self):
        bsid = self.login()["sessionid"]
        self.assertEqual(self.call("gameover", bsid, game="1", score="10", gamekey="x")["result"], 7)
        key = self.start(bsid, 2)["detail"]["gamekey"]
        root = self.call("gameover", bsid, game="2", score="5000", gamekey=key)
        self.assertEqual(root["result"], 0, root)
        d = root["detail"]
        self.assertTrue(d["game_ismaxscore"])
        self.assertTrue(d["firstplaystamp"])
        self.assertEqual(d["game_score"], 5000)
        self.assertEqual(d["coin"], 1000 + 50)
        rows = {r["game"]: r for r in d["gameranking"]}
        self.assertEqual(rows[2]["score"], 5000)
        self.assertEqual(rows[2]["ranking"], 1)
        self.assertEqual(d["exp"], 1600 + 100)
        # The same key cannot close a second round.
        self.assertEqual(self.call("gameover", bsid, game="2", score="1", gamekey=key)["result"], 7)
        # A lower score is no new best.
        key = self.start(bsid, 2)["detail"]["gamekey"]
        d = self.call("gameover", bsid, game="2", score="10", gamekey=key)["detail"]
        self.assertFalse(d["game_ismaxscore"])
        self.assertFalse(d["firstplaystamp"])
        # Six games with a score give the six-game bonus once.
        for game in (4, 6, 7):
            self.c.control("account", {"usn": "p1", "set": {"life": 5}})
            key = self.start(bsid, game)["detail"]["gamekey"]
            d = self.call("gameover", bsid, game=str(game), score="100", gamekey=key)["detail"]
        self.assertEqual([b["name"] for b in d["bonus"]], ["play6"])
        key = self.start(bsid, 8)["detail"]["gamekey"]
        d = self.call("gameover", bsid, game="8", score="100", gamekey=key)["detail"]
        self.assertNotIn("play6", [b["name"] for b in d["bonus"]])


class RepeatTest(AccountServer):
    """Requests the client sends again when their reply was lost: the first answer again, nothing
    charged or paid twice."""

    def account(self):
        return self.c.control("account?usn=p1")[1]["account"]

    def test_a_retried_start_answers_the_open_round_without_a_second_life(self):
        bsid = self.login()["sessionid"]
        first = self.start(bsid, game=3, items=[103])["detail"]
        held = self.account()
        cases = [
            ("the retry of that start", {"game": "3", "again": "1"}, True),
            ("a retry naming another game", {"game": "4", "again": "1"}, False),
        ]
        for why, params, repeat in cases:
            with self.subTest(why):
                root = self.call("startgame", bsid, item=["103"], **params)
                self.assertEqual(root["result"], 0, root)
                if repeat:
                    self.assertEqual(root["detail"], first)
                    self.assertEqual((self.account()["life"], self.account()["coin"]), (held["life"], held["coin"]))
                else:
                    self.assertNotEqual(root["detail"]["gamekey"], first["gamekey"])
                    self.assertEqual(self.account()["life"], held["life"] - 1)
        # Once the round has ended, "again" opens a new round, charged as any start.
        key = self.start(bsid, game=3)["detail"]["gamekey"]
        self.assertEqual(self.call("gameover", bsid, game="3", score="10", gamekey=key)["result"], 0)
        life = self.account()["life"]
        root = self.call("startgame", bsid, game="3", again="1")
        self.assertNotEqual(root["detail"]["gamekey"], key)
        self.assertEqual(self.account()["life"], life - 1)

    def test_a_resent_round_end_gets_that_rounds_answer_and_pays_once(self):
        bsid = self.login()["sessionid"]
        key = self.start(bsid, 2)["detail"]["gamekey"]
        first = self.call("gameover", bsid, game="2", score="5000", gamekey=key)
        self.assertEqual(first["result"], 0, first)
        paid = self.account()["coin"]
        again = self.call("gameover", bsid, game="2", score="5000", gamekey=key)
        self.assertEqual(again["detail"], first["detail"])
        self.assertEqual(self.account()["coin"], paid)
        # Only the very request: another score or game under that key is refused.
        for params in ({"game": "2", "score": "4000"}, {"game": "3", "score": "5000"}):
            with self.subTest(**params):
                self.assertEqual(self.call("gameover", bsid, gamekey=key, **params)["result"], 7)
        # A later round ended replaces the one answered again.
        later = self.start(bsid, 2)["detail"]["gamekey"]
        self.assertEqual(self.call("gameover", bsid, game="2", score="10", gamekey=later)["result"], 0)
        self.assertEqual(self.call("gameover", bsid, game="2", score="5000", gamekey=key)["result"], 7)


if __name__ == "__main__":
    unittest.main()
