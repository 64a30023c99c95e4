"""The pet rules of the stand-in server: the pet effects of "startgame" and the pet result and
pick-up period of "gameover", for the pet in use of the starting account."""

import json
import os
import time
import unittest

import support
from test_account_commands import NOW, AccountServer


def script():
    with open(os.path.join(support.DATA_DIR, "gamedata", "common", "s_petscript.json"), encoding="utf-8") as f:
        return json.load(f)


class PetRound(AccountServer):
    def round(self, bsid, score, pet=None):
        if pet is not None:
            self.assertEqual(self.c.control("account", {"usn": "p1", "set": {"pet_serial": pet}})[0], 200)
        start = self.start(bsid, game=2)["detail"]
        over = self.call("gameover", bsid, game="2", score=str(score), gamekey=start["gamekey"])
        self.assertEqual(over["result"], 0)
        return start, over["detail"]

    def test_a_round_grows_the_pets_exp_and_brings_its_charge_to_the_rounds_end(self):
        bsid = self.login()["sessionid"]
        # The pet in use (serial 11, pet 1) has 120 exp (level 6) and charged 30 s until 60 s ago.
        self.at(NOW + 100)
        start, over = self.round(bsid, 24000)
        self.assertEqual(start["petEffects"], [])
        pet = over["pet"]
        self.assertEqual(pet["serial"], 11)
        self.assertEqual(pet["addexp"], 5 + 24)
        self.assertEqual(pet["exp"], 149)
        self.assertEqual(pet["newlevel"], 0)
        self.assertEqual(pet["coin_charged"], 30 + 160)
        self.assertEqual(pet["last_coin_charge"], NOW + 100)
        self.assertEqual(over["now"], NOW + 100)
        # One more round crosses 150 exp: level 7. A full charge stays at the charge time.
        self.at(NOW + 100000)
        _, over = self.round(bsid, 0)
        self.assertEqual((over["pet"]["exp"], over["pet"]["newlevel"]), (154, 7))
        self.assertEqual(over["pet"]["coin_charged"], 3600)

    def test_the_pick_up_period_ends_three_days_after_the_round(self):
        bsid = self.login()["sessionid"]
        _, over = self.round(bsid, 100)
        period = over["premiumPetPickUpTime"]
        end = NOW + 3 * 86400
        self.assertEqual(period["enddate"], end)
        t = time.gmtime(end)
        self.assertEqual(period["endtime"], {"year": t.tm_year, "month": t.tm_mon - 1, "day": t.tm_mday,
                                             "hour": t.tm_hour, "minute": t.tm_min,
                                             "weekday": (t.tm_wday + 1) % 7 + 1})

    def test_the_pet_in_use_brings_its_round_effects_and_no_pet_brings_no_result(self):
        bsid = self.login()["sessionid"]
        self.assertEqual(self.c.control("account", {"usn": "p1", "set": {
            "pets": [{"serial": 11, "itemcode": 6, "exp": 0, "coin_charged": 0, "last_coin_charge": NOW}]}})[0], 200)
        start, _ = self.round(bsid, 0)
        owl = next(p for p in script()["Pet"] if p["PetIndex"] == 6)
        self.assertEqual(start["petEffects"], owl["Effect"])
        start, over = self.round(bsid, 0, pet=0)
        self.assertEqual(start["petEffects"], [])
        self.assertNotIn("pet", over)


if __name__ == "__main__":
    unittest.main()
