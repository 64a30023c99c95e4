"""The capsule machines on the stand-in server: hidden behind the account's switch, listed by
"gachaInfo" with their counts once it is on, and "gacha" drawing from the table at the draw or
repeat price, counting down, keeping the key prize to its limit, sending pets to the inbox, and
refusing closed machines and short balances without changing anything."""

import unittest

from test_account_commands import NOW, AccountServer


class Gacha(AccountServer):
    def player(self, on=True, cash=100):
        bsid = self.login()["sessionid"]
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"gachaMachines": on, "cash": cash}})[0], 200)
        return bsid

    def account(self):
        return self.c.control("account?usn=p1", method="GET")[1]["account"]

    def draw(self, bsid, name="winter", again=False):
        params = {"gacha": name}
        if again:
            params["again"] = "1"
        return self.call("gacha", bsid, **params)

    def test_the_machines_stay_hidden_while_the_switch_is_off(self):
        bsid = self.player(on=False)
        self.assertEqual(self.call("gachaInfo", bsid)["detail"]["gachaAllLimitCount"], {})
        self.assertEqual(self.draw(bsid)["result"], 30)
        self.assertEqual(self.account()["cash"], 100)

    def test_gacha_info_lists_both_machines_with_their_counts(self):
        listed = self.call("gachaInfo", self.player())["detail"]["gachaAllLimitCount"]
        self.assertEqual(set(listed), {"winter", "anniversary"})
        winter, party = listed["winter"], listed["anniversary"]
        self.assertEqual((winter["type"], winter["sequence"], winter["limit"], winter["totalLimit"]),
                         ("normal", 2, 1, 1200))
        self.assertEqual((winter["price"], winter["price-again"], winter["event"]), (5, 4, 3))
        self.assertEqual((party["type"], party["leftNumber"], party["nextTime"], party["now"]),
                         ("anniversary", 20, 0, NOW))

    def test_draws_charge_count_down_and_hold_the_key_prize_to_its_limit(self):
        bsid = self.player(cash=2000)
        won = lambda d: 10 if d["itemIdx"] == 6 else 0   # the ruby prize
        first = self.draw(bsid)["detail"]
        self.assertEqual((first["cash"], first["totalLimit"]), (1995 + won(first), 1199))
        again = self.draw(bsid, again=True)["detail"]
        self.assertEqual((again["cash"], again["totalLimit"]), (first["cash"] - 4 + won(again), 1198))
        keys = [d["itemIdx"] for d in (first, again)]
        for _ in range(200):
            d = self.draw(bsid, again=True)["detail"]
            self.assertIn(d["itemIdx"], range(1, 7))
            keys.append(d["itemIdx"])
            if d["itemIdx"] in (2, 3):
                # A pet goes to the inbox with its refer key, and the reply says so.
                self.assertGreater(d["index"], 0)
                self.assertEqual(d["unread-messages"], self.account()["unread-messages"])
        self.assertLessEqual(keys.count(1), 1)
        listed = self.call("gachaInfo", bsid)["detail"]["gachaAllLimitCount"]["winter"]
        self.assertEqual(listed["limit"], 1 - keys.count(1))
        self.assertEqual(listed["totalLimit"], 1200 - len(keys))

    def test_refusals_change_nothing(self):
        bsid = self.player(cash=4)
        self.assertEqual(self.draw(bsid)["result"], 20, "4 rubies do not pay a draw of 5")
        self.assertEqual(self.draw(bsid, again=True)["result"], 0, "but pay a repeat of 4")
        self.assertEqual(self.draw(bsid, "nowhere")["result"], 30)
        self.assertEqual(self.account()["cash"], 0)
        # An anniversary opening closes once its draws are gone.
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"cash": 1000}})[0], 200)
        for n in range(20):
            self.assertEqual(self.draw(bsid, "anniversary")["detail"]["leftNumber"], 19 - n)
        self.assertEqual(self.draw(bsid, "anniversary")["result"], 30)
        self.assertEqual(self.account()["cash"], 1000 - 20 * 8)


if __name__ == "__main__":
    unittest.main()
