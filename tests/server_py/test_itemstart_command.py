"""The stand-in server's round start as the item screen drives it: "experienceValidation" of
the trial character and of the day's free and sale items, and what "startgame" charges and
answers for the checked items (today's prices, the stock, the game's own item as 400, the
magic item's draw, the friends' scores, the trial's key)."""

import unittest

from test_account_commands import NOW, AccountServer, table


class ExperienceValidationTest(AccountServer):
    def validate(self, bsid, serial=0, items=()):
        params = {"character-serial": str(serial)}
        params.update({str(code): "1" for code in items})
        root = self.call("experienceValidation", bsid, **params)
        self.assertEqual(root["result"], 0, root)
        return root["detail"]

    def test_items_are_answered_from_the_day_list(self):
        bsid = self.login()["sessionid"]
        d = self.validate(bsid, items=(101, 102, 103, 400))
        self.assertTrue(d["character"])
        by_code = {e["itemCode"]: (e["isEventFreeItem"], e["isEventEnableItem"]) for e in d["itemEventValidation"]}
        # 101 free without an end, 102 on sale, 103's free use has ended but it is on sale,
        # 400 is not listed.
        self.assertEqual(by_code, {101: (True, False), 102: (False, True), 103: (False, True), 400: (False, False)})

    def test_nothing_is_free_or_on_sale_outside_the_window(self):
        bsid = self.login()["sessionid"]
        self.at(NOW + 7200)
        d = self.validate(bsid, items=(101, 102))
        self.assertTrue(all(not e["isEventFreeItem"] and not e["isEventEnableItem"] for e in d["itemEventValidation"]))

    def test_trial_character(self):
        bsid = self.login()["sessionid"]
        cases = [(0, NOW, True), (11, NOW, True), (12, NOW, False), (11, NOW + 7201, False)]
        for serial, at, valid in cases:
            with self.subTest(serial=serial, at=at):
                self.at(at)
                self.assertEqual(self.validate(bsid, serial=serial)["character"], valid)

    def test_needs_a_session(self):
        self.assertNotEqual(self.call("experienceValidation", "nope")["result"], 0)


class StartGameItemsTest(AccountServer):
    def start_with(self, bsid, **params):
        root = self.call("startgame", bsid, **params)
        self.assertEqual(root["result"], 0, root)
        return root["detail"]

    def test_prices_of_the_day(self):
        # The account starts with 1000 coins and stock 101 x2, 102 x1.
        cases = [
            ("free today, stock untouched", ["101"], {}, 0, {"101": 2}),
            ("in stock", ["102"], {}, 0, {"102": 0}),
            ("free use ended: the sale price", ["103"], {}, 200, {}),
            ("the own item", ["400"], {"exitem": "405"}, 600, {}),
        ]
        for label, items, extra, cost, stock in cases:
            with self.subTest(label):
                self.assertEqual(self.c.control("reset", {})[0], 200)
                self.at(NOW)
                bsid = self.login()["sessionid"]
                d = self.start_with(bsid, game="4", item=items, **extra)
                self.assertEqual(d["coin"], 1000 - cost)
                self.assertEqual(d["life"], 3)
                for code, n in stock.items():
                    self.assertEqual(d["inventory"][code], n)

    def test_sale_price_when_nothing_in_stock(self):
        bsid = self.login()["sessionid"]
        self.start_with(bsid, game="1", item=["102"])             # uses the one in stock
        self.assertEqual(self.start_with(bsid, game="1", item=["102"])["coin"], 1000 - 150)

    def test_after_the_window_a_free_item_comes_from_the_stock(self):
        bsid = self.login()["sessionid"]
        self.at(NOW + 7200)
        d = self.start_with(bsid, game="1", item=["101", "103"])
        self.assertEqual((d["coin"], d["inventory"]["101"]), (600, 1))

    def test_magic_item_ranking_and_trial_key(self):
        bsid = self.login("p-rank")["sessionid"]
        d = self.start_with(bsid, game="2", item=["301"], **{"character-serial": "11"})
        self.assertIn(d["magic-itemcode"], (201, 202, 204))
        self.assertTrue(d["experience-randomKey"])
        self.assertEqual(d["ranking"][0], {"usn": "p-rank", "score": 0})
        self.assertTrue(all(isinstance(r["usn"], str) and r["score"] >= 0 for r in d["ranking"]))
        plain = self.start_with(bsid, game="2")
        self.assertEqual(plain["magic-itemcode"], 0)
        self.assertNotIn("experience-randomKey", plain)

    def test_the_friends_scores_are_of_the_friends_named_at_login_that_the_server_knows(self):
        # The HUD's next goal shows each row's name and picture: a row for a player the client
        # did not name as a friend would show neither.
        self.login("p-played")
        root = self.c.call("login", {"usn": "p-rank", "bsid": "", "fusn": ["u-bo", "u-nobody", "p-played", "u-bo"]})
        self.assertEqual(root["result"], 0)
        friends = table("friends")["players"]
        played = {r["game"]: r["score"] for r in self.c.control("account?usn=p-played")[1]["account"]["ranking"]}
        for game in (1, 3, 20):
            with self.subTest(game=game):
                rows = self.start_with(root["detail"]["sessionid"], game=str(game))["ranking"]
                self.assertEqual([r["usn"] for r in rows], ["p-rank", "u-bo", "p-played"])
                self.assertEqual(rows[1]["score"], friends["u-bo"]["score-best"] // 10 * (1 + game % 3))
                self.assertEqual(rows[2]["score"], played.get(game, 0), "a friend who played here: their own best")

    def test_coins_short_refuses_and_keeps_the_lives(self):
        bsid = self.login()["sessionid"]
        self.c.control("account", {"usn": "p1", "set": {"coin": 100}})
        root = self.call("startgame", bsid, game="1", item=["103"])
        self.assertNotEqual(root["result"], 0)
        status, acc = self.c.control("account?usn=p1")
        self.assertEqual((status, acc["account"]["life"], acc["account"]["coin"]), (200, 4, 100))


if __name__ == "__main__":
    unittest.main()
