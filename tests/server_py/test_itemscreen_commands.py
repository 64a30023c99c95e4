"""The item screen's commands on the stand-in server: the magic item's "buy", "buyitem",
"challengestatus" and "cancelchallenge", "pet/info" and "every/game/paging"."""

import unittest

from test_account_commands import AccountServer


class ItemScreenServer(AccountServer):
    def setUp(self):
        super().setUp()
        self.bsid = self.login("p1")["sessionid"]

    def patch(self, **fields):
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": fields})[0], 200)

    def account(self):
        return self.c.control("account?usn=p1")[1]["account"]

    def magic(self, **extra):
        return self.call("buy", self.bsid, what="item", howmuch="301", **extra)


class MagicBuyTest(ItemScreenServer):
    def test_price_follows_the_step_and_the_item_fills_the_first_empty_slot(self):
        self.patch(coin=5000, magicstep=2, magic1=0, magic2=0)
        cases = [  # (coins before, expected step after, slot filled)
            (5000, 3, "magic1"),
            (3500, 4, "magic2"),
        ]
        for coins, step, slot in cases:
            root = self.magic()
            self.assertEqual(root["result"], 0, root)
            d = root["detail"]
            self.assertEqual(d["magicstep"], step)
            self.assertNotEqual(d[slot], 0)
            self.assertEqual(d["coin"], coins - (1500 if step == 3 else 1000))
        # Both held: refused, nothing spent.
        self.assertEqual(self.magic()["result"], 22)
        self.assertEqual(self.account()["coin"], 2500)

    def test_free_use_once_then_code_4_and_short_of_coins(self):
        self.patch(coin=0, magicstep=1, magic1=0, magic2=0)
        self.patch(**{"free-magic": True})
        root = self.magic(free="1")
        self.assertEqual(root["result"], 0, root)
        self.assertEqual(root["detail"]["coin"], 0)
        self.patch(magic1=0)
        self.assertEqual(self.magic(free="1")["result"], 4)
        self.assertEqual(self.magic()["result"], 21)   # 1500 at step 2, no coins

    def test_other_purchases_stay_with_the_shop(self):
        self.assertNotEqual(self.call("buy", self.bsid, what="coin", howmuch="7")["result"], 0)


class PackageTest(ItemScreenServer):
    def test_packages_add_stock_and_charge_their_currency(self):
        self.patch(coin=2000, cash=15)
        cases = [  # (package, item, coins after, rubies after)
            ("200027", 103, 200, 15),
            ("200029", 101, 200, 5),
        ]
        for package, item, coins, rubies in cases:
            before = self.account()["inventory"].get(str(item), 0)
            root = self.call("buyitem", self.bsid, packageid=package)
            self.assertEqual(root["result"], 0, root)
            d = root["detail"]
            self.assertEqual((d["itemcode"], d["addcount"]), (item, 5))
            self.assertEqual(d["inventory"][str(item)], before + 5)
            self.assertEqual((d["coin"], d["cash"]), (coins, rubies))

    def test_failures_change_nothing(self):
        self.patch(coin=100, cash=0)
        for package, result in (("200026", 21), ("200028", 20), ("999", 410), ("x", 410)):
            self.assertEqual(self.call("buyitem", self.bsid, packageid=package)["result"], result, package)
        self.assertEqual((self.account()["coin"], self.account()["cash"]), (100, 0))


class CataloguePackageTest(ItemScreenServer):
    """The package shop's packages come from the catalogue the server hands out."""

    def test_catalogue_packages_charge_their_own_price_and_currency(self):
        self.patch(coin=5000, cash=30, inventory={})
        cases = [  # (package, item, count, coins after, rubies after)
            ("200001", 101, 5, 2800, 30),    # 2200 coins
            ("200021", 300, 1, 2800, 25),    # 5 rubies
            ("200019", 400, 30, 2800, 10),   # 15 rubies
        ]
        for package, item, count, coins, rubies in cases:
            root = self.call("buyitem", self.bsid, packageid=package)
            self.assertEqual(root["result"], 0, (package, root))
            d = root["detail"]
            self.assertEqual((d["itemcode"], d["addcount"]), (item, count), package)
            self.assertEqual(d["inventory"][str(item)], count, package)
            self.assertEqual((d["coin"], d["cash"]), (coins, rubies), package)

    def test_refusals_change_nothing(self):
        self.patch(coin=1000, cash=3)
        cases = [  # (package, result)
            ("200025", 410),   # listed at price 0: not for sale
            ("200005", 21),    # 18000 coins
            ("200024", 20),    # 40 rubies
            ("200100", 410),   # unknown
        ]
        for package, result in cases:
            self.assertEqual(self.call("buyitem", self.bsid, packageid=package)["result"], result, package)
        self.assertEqual((self.account()["coin"], self.account()["cash"]), (1000, 3))


class ChallengeTest(ItemScreenServer):
    def test_status_lists_and_cancel_drops_the_matching_challenge(self):
        listed = self.call("challengestatus", self.bsid)["detail"]["challenges"]
        self.assertEqual(len(listed), 2)
        # The wrong key for the entry, the wrong game, nobody: refused.
        for params in ({"game": "3", "fusn": "1003"}, {"game": "1", "cusn": "1003"}, {"game": "3"}):
            self.assertEqual(self.call("cancelchallenge", self.bsid, **params)["result"], 30, params)
        root = self.call("cancelchallenge", self.bsid, game="3", cusn="1003")
        self.assertEqual(root["result"], 0, root)
        self.assertEqual([c["game"] for c in root["detail"]["challenges"]], [1])
        self.assertEqual(self.call("cancelchallenge", self.bsid, game="1", fusn="1002")["result"], 0)
        self.assertEqual(self.call("challengestatus", self.bsid)["detail"]["challenges"], [])


class PetInfoAndRankingTest(ItemScreenServer):
    def test_pet_info_by_serial(self):
        d = self.call("pet/info", self.bsid, serial="11")["detail"]
        self.assertEqual((d["serial"], d["itemcode"], d["exp"], d["coin_charged"]), (11, 1, 120, 30))
        self.assertIn("now", d)
        self.assertEqual(self.call("pet/info", self.bsid, serial="99")["result"], 40)

    def test_ranking_pages(self):
        d = self.call("every/game/paging", self.bsid, page_num="1", game="4", my_rank="1")["detail"]
        self.assertEqual((d["game"], d["currentPage"], d["hasNextPage"]), (4, 1, False))
        self.assertIn("p1", [r["userid"] for r in d["everyRankScoreList"]])
        self.assertIn("my-before-yearweek-score", d)
        d = self.call("every/game/paging", self.bsid, page_num="2", game="4", my_rank="0")["detail"]
        self.assertEqual(d["everyRankScoreList"], [])
        self.assertNotIn("my-before-yearweek-score", d)
        for params in ({"page_num": "1", "game": "41"}, {"page_num": "0", "game": "4"}):
            self.assertEqual(self.call("every/game/paging", self.bsid, **params)["result"], 400, params)

    def test_every_command_needs_a_session(self):
        for cmd in ("buyitem", "cancelchallenge", "challengestatus", "pet/info", "every/game/paging"):
            self.assertNotEqual(self.call(cmd, "not-a-session")["result"], 0, cmd)


if __name__ == "__main__":
    unittest.main()
