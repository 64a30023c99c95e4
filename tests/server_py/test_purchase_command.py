"""The stand-in server's "purchase": the store signature is checked before anything is granted,
and an order is granted once."""

import json
import os
import sys
import unittest

import support

sys.path.insert(0, os.path.join(support.SERVER_DIR, "commands"))
import purchase as store  # noqa: E402


def record(order="order-1", product="ruby_10", state=0):
    return json.dumps({"orderId": order, "productId": product, "purchaseState": state,
                       "purchaseToken": "t-" + order})


class PurchaseServer(support.ServerTestCase):
    def setUp(self):
        super().setUp()
        self.bsid = self.login("buyer")

    def login(self, usn):
        root = self.c.call("login", {"usn": usn, "bsid": ""})
        self.assertEqual(root["result"], 0)
        return root["detail"]["sessionid"]

    def buy(self, info, signature=None, **extra):
        params = {"bsid": self.bsid, "info": info,
                  "signature": store.sign(info) if signature is None else signature}
        params.update(extra)
        return self.c.call("purchase", params)

    def account(self, usn):
        status, body = self.c.control("account?usn=" + usn, method="GET")
        self.assertEqual(status, 200)
        return body["account"]

    def test_a_signed_purchase_is_granted_once(self):
        cash = self.account("buyer")["cash"]
        info = record()
        first = self.buy(info)
        self.assertEqual(first["result"], 0, first)
        self.assertEqual(first["detail"]["cash"], cash + 10)
        self.assertEqual(self.account("buyer")["cash"], cash + 10)
        again = self.buy(info)
        self.assertEqual(again["result"], store.RESULT_ALREADY_CREDITED)
        # Another session of another player cannot cash the same order either.
        self.bsid = self.login("thief")
        self.assertEqual(self.buy(info)["result"], store.RESULT_ALREADY_CREDITED)
        self.assertEqual(self.account("buyer")["cash"], cash + 10)

    def test_nothing_is_granted_without_the_store_signature(self):
        cash = self.account("buyer")["cash"]
        info = record("order-2")
        cases = [
            (info, "0" * 64, store.RESULT_BAD_SIGNATURE),
            (info, store.sign(info, b"another key"), store.RESULT_BAD_SIGNATURE),
            (info, "", store.RESULT_BAD_PURCHASE),
            (record("order-2", product="ruby_9999"), store.sign(record("order-2", product="ruby_10")),
             store.RESULT_BAD_SIGNATURE),
            ("", store.sign(""), store.RESULT_BAD_PURCHASE),
            ("[1]", store.sign("[1]"), store.RESULT_BAD_PURCHASE),
            ("not json", store.sign("not json"), store.RESULT_BAD_PURCHASE),
            (record("order-3", state=1), None, store.RESULT_BAD_PURCHASE),
            (json.dumps({"orderId": 5, "productId": "ruby_10"}), None, store.RESULT_BAD_PURCHASE),
            (record("order-4", product="nothing"), None, store.RESULT_UNKNOWN_PRODUCT),
        ]
        for info_text, signature, expected in cases:
            with self.subTest(info=info_text, signature=signature):
                self.assertEqual(self.buy(info_text, signature)["result"], expected)
        self.assertEqual(self.account("buyer")["cash"], cash)
        # A refused record has not used up its order.
        self.assertEqual(self.buy(info)["result"], 0)

    def test_a_gift_goes_to_the_friend_and_a_session_is_needed(self):
        friend_cash = self.account("buyer")["cash"]   # a new account starts like any other
        buyer = self.bsid
        self.login("friend")   # a player here: someone the buyer may give to
        self.bsid = buyer
        root = self.buy(record("gift-1", product="coin_5000"), fusn="friend", special="1")
        self.assertEqual(root["result"], 0)
        self.assertEqual(self.account("friend")["coin"], self.account("buyer")["coin"] + 5000)
        self.assertEqual(self.account("friend")["cash"], friend_cash)
        self.bsid = "unknown"
        self.assertEqual(self.buy(record("order-5"))["result"], 99)

    def test_a_gift_names_what_the_friend_got_and_goes_only_to_a_friend(self):
        root = self.buy(record("gift-2", product="ruby_33"), fusn="u-mimi")   # of the friends table
        self.assertEqual(root["result"], 0, root)
        self.assertEqual(root["detail"]["addcash"], 33)
        self.assertEqual(root["detail"].get("addcoin", 0), 0)
        for receiver in ("nobody-here", "buyer"):
            cash = self.account("buyer")["cash"]
            refused = self.buy(record("gift-" + receiver, product="ruby_33"), fusn=receiver)
            self.assertEqual(refused["result"], store.RESULT_NOT_A_FRIEND, receiver)
            # Not the "credited already" answer, after which the client consumes the purchase.
            self.assertNotEqual(refused["result"], store.RESULT_ALREADY_CREDITED, receiver)
            self.assertEqual(self.account("buyer")["cash"], cash)
        # A refused gift has not used up its order.
        self.assertEqual(self.buy(record("gift-nobody-here", product="ruby_33"), fusn="u-mimi")["result"], 0)

    def test_the_cash_invitations_packs_credit_the_buyer(self):
        for n, (product, cash) in enumerate((("event_bell_55", 55), ("event_bell_400", 400),
                                             ("event2_bell_400", 400), ("event2_bell_750", 750))):
            before = self.account("buyer")["cash"]
            root = self.buy(record("invite-%d" % n, product=product), special="1")
            self.assertEqual(root["result"], 0, (product, root))
            self.assertEqual((root["detail"]["addcash"], root["detail"]["addcoin"]), (cash, 0), product)
            self.assertEqual(self.account("buyer")["cash"], before + cash, product)


    def test_the_shops_special_packages_are_sold_under_the_shops_names(self):
        # Through the shop's confirmation ("linebalance"): the bell package's rubies, and the
        # character packages' character with what else they hold.
        owned = lambda: [e["character"] for e in self.account("buyer").get("charcterlist", [])]
        cases = (("Event2_bell_750", 750, 0, None), ("as_event_package_2", 10, 0, 1),
                 ("cheese_event_package_2", 0, 500, 15))
        for n, (sku, cash, coin, character) in enumerate(cases):
            with self.subTest(sku=sku):
                before = self.account("buyer")
                info = record("special-%d" % n, product=sku)
                root = self.c.call("linebalance", {"bsid": self.bsid, "sku": sku, "info": info,
                                                   "signature": store.sign(info)})
                self.assertEqual(root["result"], 0, root)
                after = self.account("buyer")
                # The account's shop bonus event may add to the rubies.
                added = root["detail"]["addcash"]
                self.assertEqual(after["cash"], before["cash"] + added)
                self.assertGreaterEqual(added, cash)
                self.assertEqual(added == 0, cash == 0)
                self.assertEqual(after["coin"], before["coin"] + coin)
                if character:
                    self.assertIn(character, owned())
                    self.assertEqual(root["detail"]["newcharacter"], character)
        # The catalogue prices them for the shop's store.
        with open(os.path.join(support.DATA_DIR, "server", "notification.json"), encoding="utf-8") as f:
            prices = json.load(f)["client-item-script"]["purchaseInfo"]["google"]
        for sku, _, _, _ in cases:
            self.assertIn(sku, [p["sku"] for p in prices])


if __name__ == "__main__":
    unittest.main()
