"""The purchase offers on the stand-in server: event characters bought with coins or rubies, the
offer packages confirmed with "purchase" (a character granted, an order credited twice answering
10), the bought character worn, and "gachaInfo"."""

import os
import sys
import unittest

import support
from test_itemscreen_commands import ItemScreenServer

sys.path.insert(0, os.path.join(support.SERVER_DIR, "commands"))
import purchase as store  # noqa: E402
from test_purchase_command import record  # noqa: E402


class OfferServer(ItemScreenServer):
    """The item screen's set-up: player p1 logged in, its account patched and read."""

    def owned(self):
        return sorted(e["character"] for e in self.account()["charcterlist"])


class CharacterBuyTest(OfferServer):
    def test_prices_balances_and_ownership(self):
        # (code, coins, rubies before, result, coins after, rubies after)
        cases = [
            (17, 8000, 0, 0, 0, 0),        # coins
            (21, 0, 50, 0, 0, 0),          # rubies
            (17, 9000, 0, 409, 9000, 0),   # owned now
            (16, 0, 34, 20, 0, 34),        # one ruby short
            (9999, 0, 100, 410, 0, 100),   # unknown
        ]
        self.patch(charcterlist=[{"character": 1, "level": 1, "exp": 0}])
        for code, coin, cash, result, coin_after, cash_after in cases:
            with self.subTest(code=code, coin=coin, cash=cash):
                self.patch(coin=coin, cash=cash)
                root = self.call("buy", self.bsid, what="character", howmuch=str(code))
                self.assertEqual(root["result"], result, root)
                acc = self.account()
                self.assertEqual((acc["coin"], acc["cash"]), (coin_after, cash_after))
                if result == 0:
                    self.assertEqual(root["detail"]["newcharacter"], code)
                    self.assertEqual(root["detail"]["itemcode"], code)
        self.assertEqual(self.owned(), [1, 17, 21])

    def test_other_kinds_still_reach_the_shop_and_the_character_screen(self):
        self.patch(cash=100, coin=0, **{"bonus-event": None})
        root = self.call("buy", self.bsid, what="coin", howmuch="1000")
        self.assertEqual(root["result"], 0, root)
        self.assertEqual(root["detail"]["addcoin"], 1000)
        # A character that is no event character is the character screen's sale.
        root = self.call("buy", self.bsid, what="character", howmuch="4")
        self.assertEqual(root["result"], 0, root)
        self.assertNotIn("newcharacter", root["detail"])


class OfferPurchaseTest(OfferServer):
    def purchase(self, info):
        return self.call("purchase", self.bsid, info=info, signature=store.sign(info), special="1")

    def test_a_package_grants_its_character_once_and_a_resend_answers_10(self):
        self.patch(coin=0, cash=0, charcterlist=[{"character": 1, "level": 1, "exp": 0}])
        info = record("offer-1", product="cheese_event_package")
        first = self.purchase(info)
        self.assertEqual(first["result"], 0, first)
        d = first["detail"]
        self.assertEqual((d["newcharacter"], d["addcoin"], d["addcash"], d["coin"]), (15, 500, 0, 500))
        again = self.purchase(info)
        self.assertEqual(again["result"], store.RESULT_ALREADY_CREDITED)
        self.assertEqual(self.owned(), [1, 15])
        self.assertEqual(self.account()["coin"], 500)

    def test_a_discounted_pack_adds_rubies_only(self):
        self.patch(cash=3)
        root = self.purchase(record("offer-2", product="discount_bell_55"))
        self.assertEqual(root["result"], 0, root)
        self.assertEqual((root["detail"]["addcash"], root["detail"]["cash"]), (55, 58))
        self.assertNotIn("newcharacter", root["detail"])


class SelectAndGachaTest(OfferServer):
    def test_selectchar_takes_owned_characters_only(self):
        self.patch(character=1, charcterlist=[{"character": 1, "level": 1, "exp": 0},
                                               {"character": 15, "level": 1, "exp": 0}])
        root = self.call("selectchar", self.bsid, itemcode="15")
        self.assertEqual(root["result"], 0, root)
        self.assertEqual(root["detail"]["character"], 15)
        self.assertEqual(self.account()["character"], 15)
        self.assertEqual(self.call("selectchar", self.bsid, itemcode="16")["result"], 23)
        self.assertEqual(self.account()["character"], 15)

    def test_gacha_info_lists_no_machine(self):
        root = self.call("gachaInfo", self.bsid)
        self.assertEqual(root["result"], 0, root)
        self.assertEqual(root["detail"]["gachaAllLimitCount"], {})


if __name__ == "__main__":
    unittest.main()
