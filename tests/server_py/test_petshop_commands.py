"""What the player does with pets on the stand-in server: "pet/buy" (draws, tickets, the draw
from two pets), "pet/select", "pet/sell", "pet/levelup" and "pet/getcoin", against the starting
account: pet 11 (kind 1, grade 1, level 6, in use, 30 s charged until 60 s ago) and pet 12
(kind 8, grade 3, level 1), 1000 coins and 10 rubies."""

import json
import os
import unittest

import support
from test_account_commands import NOW
from test_itemscreen_commands import ItemScreenServer


def script():
    with open(os.path.join(support.DATA_DIR, "gamedata", "common", "s_petscript.json"), encoding="utf-8") as f:
        return json.load(f)


GRADES = {p["PetIndex"]: p.get("Grade", 1) for p in script()["Pet"]}


class PetShopServer(ItemScreenServer):
    def pet(self, serial):
        return next(p for p in self.account()["pets"] if p["serial"] == serial)

    def ok(self, cmd, **params):
        root = self.call(cmd, self.bsid, **params)
        self.assertEqual(root["result"], 0, root)
        return root["detail"]

    def code(self, cmd, **params):
        return self.call(cmd, self.bsid, **params)["result"]


class DrawTest(PetShopServer):
    def test_prices_discount_after_a_recorded_full_draw_and_grades_of_the_method(self):
        self.patch(coin=10000, cash=100)
        cases = [  # (method, count, currency, spent, grades)
            ("coin", 2, "coin", 3000, (1, 1)),   # no full-price draw recorded yet: full price
            ("coin", 1, "coin", 3000, (1, 1)),
            ("coin", 2, "coin", 2700, (1, 1)),
            ("milk", 1, "cash", 30, (2, 4)),
            ("milk", 2, "cash", 27, (2, 4)),
        ]
        for method, count, currency, spent, grades in cases:
            with self.subTest(method=method, count=count):
                before = self.account()[currency]
                d = self.ok("pet/buy", method=method, count=str(count))
                self.assertEqual(before - d["coin" if currency == "coin" else "cash"], spent)
                self.assertTrue(grades[0] <= GRADES[d["itemcode"]] <= grades[1])
                self.assertIn(d["serial"], [p["serial"] for p in self.account()["pets"]])
                self.assertIn("pet-mission-buy", d)

    def test_refusals_change_nothing(self):
        cases = [  # (account patch, params, result)
            ({"coin": 2999}, {"method": "coin", "count": "1"}, 43),
            ({"cash": 29}, {"method": "milk", "count": "1"}, 43),
            ({}, {"method": "gold", "count": "1"}, 48),
            ({}, {"method": "ticket", "serial": "5"}, 46),
            ({"coin": 9000, "pets": [{"serial": s, "itemcode": 1, "exp": 0} for s in range(1, 31)]},
             {"method": "coin", "count": "1"}, 42),
        ]
        for patch, params, result in cases:
            with self.subTest(params=params):
                self.setUp()
                self.patch(**patch)
                before = self.account()
                self.assertEqual(self.code("pet/buy", **params), result)
                after = self.account()
                self.assertEqual((after["coin"], after["cash"], after["pets"]),
                                 (before["coin"], before["cash"], before["pets"]))

    def test_a_ticket_draws_once_and_only_for_its_own_method(self):
        self.patch(pet_tickets=[{"serial": 5, "type": 1}, {"serial": 6, "type": 2}])
        self.assertEqual(self.code("pet/buy", method="ticket_premium", serial="5"), 46)
        d = self.ok("pet/buy", method="ticket", serial="5", count="1")
        self.assertTrue(1 <= GRADES[d["itemcode"]] <= 2)
        self.assertEqual(d["coin"], 1000)
        self.assertEqual(self.code("pet/buy", method="ticket", serial="5"), 46)
        d = self.ok("pet/buy", method="ticket_premium", serial="6")
        self.assertTrue(3 <= GRADES[d["itemcode"]] <= 4)

    def test_the_draw_from_two_gives_up_two_distinct_owned_pets_not_in_use(self):
        self.patch(coin=5000, pets=self.account()["pets"] + [{"serial": 13, "itemcode": 5, "exp": 0}])
        for s1, s2, result in [("12", "12", 47), ("12", "99", 40), ("11", "12", 41)]:
            with self.subTest(pair=(s1, s2)):
                self.assertEqual(self.code("pet/buy", method="pet", serial1=s1, serial2=s2), result)
        self.patch(coin=2999)
        self.assertEqual(self.code("pet/buy", method="pet", serial1="12", serial2="13"), 43)
        self.patch(coin=5000)
        d = self.ok("pet/buy", method="pet", serial1="12", serial2="13")
        self.assertEqual((d["sacrifice1"], d["sacrifice2"], d["coin"]), (12, 13, 2000))
        # grades 3 and 2: the best the pair gives is 4
        self.assertEqual(sorted(p["serial"] for p in self.account()["pets"]), [11, d["serial"]])
        # The new pet's serial is fresh: never one of the pets just given up.
        self.assertGreater(d["serial"], 13)

    def test_every_new_pet_gets_a_serial_no_pet_ever_had(self):
        self.patch(coin=90000, pet_last_serial=0,
                   pets=self.account()["pets"] + [{"serial": s, "itemcode": 5, "exp": 0} for s in (13, 14)])
        # The highest serials go: a sale, then a draw from two.
        self.ok("pet/sell", serial="14")
        drawn = self.ok("pet/buy", method="coin", count="1")["serial"]
        self.assertGreater(drawn, 14)
        merged = self.ok("pet/buy", method="pet", serial1="13", serial2=str(drawn))["serial"]
        self.assertGreater(merged, drawn)
        serials = [p["serial"] for p in self.account()["pets"]]
        self.assertEqual(len(serials), len(set(serials)))


class OwnedPetTest(PetShopServer):
    def test_use_moves_the_charge_to_the_new_pet_by_the_servers_clock(self):
        self.at(NOW + 100)
        d = self.ok("pet/select", serial="12")
        self.assertEqual((d["serial"], d["itemcode"], d["last_coin_charge"], d["now"]), (12, 8, NOW + 100, NOW + 100))
        self.assertEqual(self.pet(11)["coin_charged"], 30 + 160)   # it charged until it was put away
        self.assertEqual(self.account()["pet_serial"], 12)
        self.assertEqual(self.code("pet/select", serial="77"), 40)

    def test_sale_by_grade_and_never_the_pet_in_use(self):
        self.assertEqual(self.code("pet/sell", serial="11"), 41)
        d = self.ok("pet/sell", serial="12")
        self.assertEqual((d["serial"], d["addcoin"], d["coin"]), (12, 3000, 4000))
        self.assertEqual([p["serial"] for p in self.account()["pets"]], [11])

    def test_level_up_costs_the_levels_price_and_stops_at_ten(self):
        d = self.ok("pet/levelup", serial="12")
        self.assertEqual((d["exp"], d["coin"], d["itemcode"]), (10, 500, 8))
        self.patch(coin=100)
        self.assertEqual(self.code("pet/levelup", serial="12"), 43)
        self.patch(coin=100000, pets=[{"serial": 11, "itemcode": 1, "exp": 250}])
        d = self.ok("pet/levelup", serial="11")
        self.assertEqual(d["exp"], 300)
        self.assertIn("pet-mission-level10", d)
        self.assertEqual(self.code("pet/levelup", serial="11"), 45)

    def test_collect_only_with_a_full_charge_then_the_charge_starts_again(self):
        # Pet 11: grade 1 (time 3600), level 6 pays 150 coins; 30 s charged until NOW - 60.
        self.at(NOW + 3000)
        self.assertEqual(self.code("pet/getcoin", serial="11"), 44)
        self.at(NOW + 3600)
        d = self.ok("pet/getcoin", serial="11")
        self.assertEqual((d["addcoin"], d["coin"], d["coin_charged"], d["last_coin_charge"]), (150, 1150, 0, NOW + 3600))
        self.assertEqual(self.code("pet/getcoin", serial="11"), 44)
        self.assertEqual(self.code("pet/getcoin", serial="12"), 44)   # not in use: it never charges

    def test_every_command_needs_the_session(self):
        for cmd in ("pet/buy", "pet/select", "pet/sell", "pet/levelup", "pet/getcoin"):
            with self.subTest(cmd=cmd):
                self.assertEqual(self.call(cmd, "no-such-session", serial="11", method="coin")["result"], 99)


if __name__ == "__main__":
    unittest.main()
