"""The stand-in server's character commands: "buy" of a character at the server's own price,
"selectchar" of owned characters only, and "levelup" below the cap at the level-up list's price.
Every refusal leaves the account as it was."""

import unittest

from test_account_commands import AccountServer, table


class CharacterCommandsTest(AccountServer):
    def setUp(self):
        super().setUp()
        self.bsid = self.login("char1")["sessionid"]

    def account(self):
        status, body = self.c.control("account?usn=char1")
        self.assertEqual(status, 200)
        return body["account"]

    def set_account(self, **fields):
        self.assertEqual(self.c.control("account", {"usn": "char1", "set": fields})[0], 200)

    def owned(self):
        return {c["character"]: c for c in self.account()["charcterlist"]}

    def test_buy_takes_the_catalogue_price_in_its_currency(self):
        self.set_account(coin=6000, cash=12)
        cases = [  # code, currency spent, price
            (2, "coin", 3000),
            (4, "cash", 10),
        ]
        for code, wallet, price in cases:
            before = self.account()[wallet]
            # "usn" and "price" sent by the client change nothing: the player is the session's.
            root = self.call("buy", self.bsid, what="character", howmuch=str(code), usn="someone", price="1")
            self.assertEqual(root["result"], 0, root)
            self.assertEqual(root["detail"]["itemcode"], code)
            self.assertEqual(self.account()[wallet], before - price)
            self.assertEqual(self.owned()[code], {"character": code, "level": 1, "exp": 0})
        self.assertEqual(self.account()["coin"], root["detail"]["coin"])

    def test_trial_character_is_bought_with_the_key_of_its_round(self):
        # The account's trial: character 11 on sale for the trial's price in its currency.
        trial = self.account()["free-experience"]
        wallet = "coin" if trial.get("type", "coin") == "coin" else "cash"
        self.set_account(coin=100000, cash=1000)
        key = self.call("startgame", self.bsid, game="1", **{"character-serial": "11"})["detail"]["experience-randomKey"]
        for serial, code, why in (("wrong", 11, "another key"), (key, 2, "another character"), ("", 11, "no key")):
            if not serial:
                continue
            before = self.account()
            root = self.call("buy", self.bsid, what="character", howmuch=str(code), experience=serial)
            self.assertNotEqual(root["result"], 0, why)
            self.assertEqual(self.account()["charcterlist"], before["charcterlist"], why)
        before = self.account()[wallet]
        root = self.call("buy", self.bsid, what="character", howmuch="11", experience=key)
        self.assertEqual(root["result"], 0, root)
        self.assertEqual(self.account()[wallet], before - trial["sale-price"])
        self.assertIn(11, self.owned())

    def test_buy_refusals_change_nothing(self):
        self.set_account(coin=100, cash=1)
        cases = [  # code, why
            (3, "coins short"),
            (5, "rubies short"),
            (13, "won price: store only"),
            (12, "event character"),
            (21, "not on sale"),
            (7, "owned already"),
            (999, "no such character"),
        ]
        before = self.account()
        for code, why in cases:
            root = self.call("buy", self.bsid, what="character", howmuch=str(code))
            self.assertNotEqual(root["result"], 0, why)
        after = self.account()
        for key in ("coin", "cash", "charcterlist"):
            self.assertEqual(after[key], before[key], key)

    def test_buy_of_other_things_stays_with_the_shop(self):
        self.set_account(cash=100)
        root = self.call("buy", self.bsid, what="coin", howmuch="1000")
        self.assertEqual(root["result"], 0, root)

    def test_selectchar_wears_owned_characters_only(self):
        root = self.call("selectchar", self.bsid, itemcode="1")
        self.assertEqual(root["result"], 0, root)
        self.assertEqual(root["detail"]["character"], 1)
        self.assertEqual(self.account()["character"], 1)
        self.assertNotEqual(self.call("selectchar", self.bsid, itemcode="4")["result"], 0)
        self.assertEqual(self.account()["character"], 1)

    def test_levelup_by_level(self):
        cases = [  # level, coins before, result, coins after, level after
            (10, 25000, 0, 5000, 11),
            (14, 100000, 0, 100000 - self.price(4), 15),
            (12, 100, 21, 100, 12),       # coins short
            (15, 10 ** 6, 24, 10 ** 6, 15),  # at the cap
            (9, 10 ** 6, 410, 10 ** 6, 9),   # no row of the list
        ]
        for level, coins, result, coins_after, level_after in cases:
            self.set_account(coin=coins, charcterlist=[{"character": 7, "level": level, "exp": 0}])
            root = self.call("levelup", self.bsid, character="7")
            self.assertEqual(root["result"], result, (level, root))
            self.assertEqual(self.account()["coin"], coins_after, level)
            self.assertEqual(self.owned()[7]["level"], level_after, level)
            if result == 0:
                d = root["detail"]
                self.assertEqual((d["newlevel"], d["coin"]), (level_after, coins_after))
                self.assertIn("life", d)
        self.assertNotEqual(self.call("levelup", self.bsid, character="3")["result"], 0)

    @staticmethod
    def price(row):
        return table("notification")["client-item-script"]["levelup"][row]["coin-price"]

    def test_commands_need_a_session(self):
        for cmd, params in (("selectchar", {"itemcode": "7"}), ("levelup", {"character": "7"}),
                            ("buy", {"what": "character", "howmuch": "2"})):
            self.assertEqual(self.call(cmd, "not-a-session", **params)["result"], 99, cmd)


if __name__ == "__main__":
    unittest.main()
