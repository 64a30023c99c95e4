"""The roulette wheel on the stand-in server: a wheel opened by the hidden bonus game, three
spins paid from the second on and computed from the server's own record, a take without
spinning paid once, every refusal leaving the balances as they were, and the flag that offers
the bonus game going out once with the round end or the life sending."""

import unittest

from test_account_commands import AccountServer

LEVEL = 3          # the starting account's character 7
ITEMS = 7          # coin items of the bonus game
BONUS = ITEMS * 10  # the starting account's "bonusGameCoin"


def script(*rows):
    return {str(n): {"a": {"scales": [{"scale": s} for s in row]}} for n, row in enumerate(rows, start=1)}


class Roulette(AccountServer):
    def player(self, rows=((2,) * 4, (3,) * 4, (5,) * 4), cash=100, **roulette):
        bsid = self.login()["sessionid"]
        gacha = {"gachaPoint": 1, "bonusGameCoin": 10, "rewardScript": script(*rows),
                 "todayMissionScript": {"m1": {"type": "score", "mission_score": 50000, "amount": 3}}}
        gacha.update(roulette)
        self.gacha = gacha
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"cash": cash, "rouletteGacha": gacha}})[0], 200)
        return bsid

    def bonus_game(self, bsid, friend="u-kai"):
        """The bonus round offered with a life sent, then reported with its coin items."""
        self.c.control("account", {"usn": "p1", "set": {"rouletteGacha": dict(self.gacha, isGachaPopUpEnable=True)}})
        life = self.call("message", bsid, to=friend, key="sendlife", value="1")["detail"]
        self.assertIs(life["rouletteGacha"].get("isGachaPopUpEnable"), True)
        r = self.call("hiddengameover", bsid, cointype="gold", count=str(ITEMS), ruby="0")
        self.assertEqual(r["result"], 0, r)
        return r["detail"]["coin"]

    def spin(self, bsid, n, coin="0"):
        return self.call("roulette", bsid, type=str(n), coin=coin)

    def test_three_spins_multiply_the_bonus_and_charge_from_the_second(self):
        bsid = self.player()
        coin = self.bonus_game(bsid)
        # The client's claim of the coins is ignored: the server's record decides.
        steps = [(1, 2, 2 * (BONUS + LEVEL), 100, 5), (2, 3, 6 * (BONUS + LEVEL), 95, 10),
                 (3, 5, 30 * (BONUS + LEVEL), 85, 0)]
        for n, scale, won, cash, next_cash in steps:
            with self.subTest(spin=n):
                r = self.spin(bsid, n, coin="999999")
                self.assertEqual(r["result"], 0, r)
                d = r["detail"]
                self.assertEqual((d["scale"], d["nextCash"], d["userCash"]), (scale, next_cash, cash))
                # The wheel's win replaces the one before on the balance.
                self.assertEqual(d["userCoin"], coin + won)
        self.assertEqual(self.spin(bsid, 4)["result"], 60)
        self.assertEqual(self.spin(bsid, 0)["result"], 60)

    def test_refusals_change_nothing(self):
        bsid = self.player(cash=4)
        self.assertEqual(self.spin(bsid, 1)["result"], 60, "no bonus game, no wheel")
        coin = self.bonus_game(bsid)
        self.assertEqual(self.spin(bsid, 2)["result"], 61, "a spin out of turn")
        first = self.spin(bsid, 1)["detail"]
        self.assertEqual(self.spin(bsid, 0)["result"], 61, "a take after a spin")
        self.assertEqual(self.spin(bsid, 3)["result"], 61)
        short = self.spin(bsid, 2)
        self.assertEqual(short["result"], 62, "4 rubies do not pay a spin of 5")
        acc = self.c.control("account?usn=p1", method="GET")[1]["account"]
        self.assertEqual((acc["coin"], acc["cash"]), (first["userCoin"], 4))
        self.assertGreater(first["userCoin"], coin)
        # Once the rubies are there the same spin goes through.
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"cash": 5}})[0], 200)
        self.assertEqual(self.spin(bsid, 2)["detail"]["userCash"], 0)

    def test_a_take_without_spinning_pays_the_bonus_and_the_level_once(self):
        bsid = self.player()
        coin = self.bonus_game(bsid)
        d = self.spin(bsid, 0, coin="5000")["detail"]
        self.assertEqual(d["userCoin"], coin + BONUS + LEVEL)
        self.assertEqual(self.spin(bsid, 0)["result"], 60)
        self.assertEqual(self.spin(bsid, 1)["result"], 60)
        # The next bonus game opens a new wheel.
        self.bonus_game(bsid, friend="u-bo")
        self.assertEqual(self.spin(bsid, 1)["result"], 0)

    def test_the_scale_comes_from_the_row_of_the_spin(self):
        bsid = self.player(rows=((1, 2, 3, 5), (7, 7, 7, 7), (9,)))
        self.bonus_game(bsid)
        self.assertIn(self.spin(bsid, 1)["detail"]["scale"], (1, 2, 3, 5))
        self.assertEqual(self.spin(bsid, 2)["detail"]["scale"], 7)
        self.assertEqual(self.spin(bsid, 3)["detail"]["scale"], 9)

    def test_a_wheel_without_scales_is_refused(self):
        bsid = self.player(rows=((),))
        self.bonus_game(bsid)
        self.assertEqual(self.spin(bsid, 1)["result"], 60)

    def test_the_bonus_game_offer_goes_out_once(self):
        bsid = self.player(isGachaPopUpEnable=True)
        start = self.start(bsid, game=3)["detail"]
        over = self.call("gameover", bsid, game="3", score="10", gamekey=start["gamekey"])["detail"]
        self.assertEqual(over["rouletteGacha"]["gachaPoint"], 1)
        self.assertIs(over["rouletteGacha"]["isGachaPopUpEnable"], True)
        life = self.call("message", bsid, to="u-kai", key="sendlife", value="1")["detail"]["rouletteGacha"]
        self.assertEqual(life["gachaPoint"], 1)
        self.assertEqual(life["todayMissionScript"]["m1"]["amount"], 3)
        self.assertNotIn("isGachaPopUpEnable", life)
        self.c.control("account", {"usn": "p1", "set": {"rouletteGacha": {"gachaPoint": 2, "isGachaPopUpEnable": True}}})
        life = self.call("message", bsid, to="u-bo", key="sendlife", value="1")["detail"]
        self.assertEqual(life["rouletteGacha"], {"gachaPoint": 2, "isGachaPopUpEnable": True})
        again = self.start(bsid, game=3)["detail"]
        over = self.call("gameover", bsid, game="3", score="10", gamekey=again["gamekey"])["detail"]
        self.assertNotIn("isGachaPopUpEnable", over["rouletteGacha"])


if __name__ == "__main__":
    unittest.main()
