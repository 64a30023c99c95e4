"""The stand-in server's care commands: "catcare/info" (the care state with server times),
"catcare/act" (cool-downs, paying to skip them, refusals, combos from the server's own act
history), "catcare/getbonus", "catcare/cancelbonus" and "catcare/change", and their failures."""

import unittest

from test_account_commands import NOW, AccountServer


class CatCareTest(AccountServer):
    def test_info_answers_the_care_state_with_server_times(self):
        bsid = self.login("cat1")["sessionid"]
        self.at(NOW + 30)
        root = self.call("catcare/info", bsid)
        self.assertEqual(root["result"], 0, root)
        d = root["detail"]
        self.assertEqual((d["love"], d["food"], d["clean"]), (10, 20, 30))
        self.assertEqual(d["now"], NOW + 30)
        # Cool-downs are fixed from the account's creation; none stays 0.
        self.assertEqual(d["nextact1"], NOW + 600)
        self.assertEqual(d["nextact3"], NOW + 1200)
        self.assertEqual(d["nextact2"], 0)
        self.assertEqual(d["lastact"], 0)

    def test_info_needs_a_session(self):
        self.assertNotEqual(self.call("catcare/info", "not-a-session")["result"], 0)


    def act(self, bsid, kind, **params):
        return self.call("catcare/act", bsid, type=str(kind), **{k: str(v) for k, v in params.items()})

    def test_act_moves_the_gauges_and_starts_the_cool_down(self):
        bsid = self.login("cat2")["sessionid"]
        root = self.act(bsid, 2)   # food: not cooling at the start
        self.assertEqual(root["result"], 0, root)
        d = root["detail"]
        self.assertTrue(d["succeeded?"])
        self.assertEqual((d["love"], d["food"], d["clean"]), (12, 45, 25))
        self.assertEqual(d["lastact"], NOW)
        self.assertEqual(d["nextact2"], NOW + 1800)
        self.assertEqual(d["addexp"], 5)
        self.assertEqual(self.call("catcare/info", bsid)["detail"]["food"], 45)

    def test_cooling_act_is_refused_unless_paid_and_usecash_costs_only_while_cooling(self):
        bsid = self.login("cat3")["sessionid"]
        self.assertEqual(self.act(bsid, 1)["result"], 30)   # stroke cools down for 600 s
        paid = self.act(bsid, 1, usecash=1)
        self.assertEqual(paid["result"], 0, paid)
        self.assertEqual(paid["detail"]["cash"], 9)
        self.assertIn("addcash", paid["detail"])
        self.at(NOW + 700)
        free = self.act(bsid, 5, usecash=1)   # wash is not cooling: nothing to pay
        self.assertEqual(free["result"], 0, free)
        self.assertNotIn("addcash", free["detail"])
        self.assertEqual(self.login("cat3")["cash"], 9)

    def test_paying_without_the_balance_fails_and_changes_nothing(self):
        bsid = self.login("cat4")["sessionid"]
        for _ in range(10):
            self.at(NOW + 1)
            self.assertEqual(self.act(bsid, 1, usecash=1)["result"], 0)
        root = self.act(bsid, 1, usecash=1)
        self.assertEqual(root["result"], 20)
        self.assertEqual(self.call("catcare/info", bsid)["detail"]["love"], 100)

    def test_an_act_the_cat_does_not_take_fails_without_changes(self):
        bsid = self.login("cat5")["sessionid"]
        root = self.act(bsid, 4)   # play with food 20
        self.assertEqual(root["result"], 0)
        self.assertFalse(root["detail"]["succeeded?"])
        self.assertEqual(root["detail"]["food"], 20)
        self.assertEqual(root["detail"]["nextact4"], 0)

    def test_a_combo_pays_only_when_the_history_completes_it(self):
        bsid = self.login("cat6")["sessionid"]
        coins = self.login("cat6")["coin"]
        bsid = self.login("cat6")["sessionid"]
        claimed = self.act(bsid, 2, combo=1)   # food alone does not make combo 1 (food, stroke)
        self.assertFalse(claimed["detail"]["comboSave"])
        self.at(NOW + 601)
        done = self.act(bsid, 1, combo=1)
        self.assertTrue(done["detail"]["comboSave"], done)
        self.assertEqual(done["detail"]["coin"], coins + 100)
        self.at(NOW + 5000)
        self.act(bsid, 2)
        again = self.act(bsid, 1, combo=1)   # paid once
        self.assertFalse(again["detail"]["comboSave"])

    def test_act_experience_goes_to_the_character_in_use_and_the_reply_carries_its_totals(self):
        # Character 7 (in use) starts at level 3 with 1600; 5 per act.
        cases = [("start of a level", 1600, 3, 1605, 0), ("level reached", 3498, 3, 3503, 4),
                 ("top level", 280949, 15, 280954, 0)]
        for n, (what, exp, level, total, newlevel) in enumerate(cases):
            with self.subTest(what):
                usn = "cat-exp-%d" % n
                self.login(usn)
                status, _ = self.c.control("account", {"usn": usn, "set": {"charcterlist": [
                    {"character": 1, "level": 1, "exp": 0}, {"character": 7, "level": level, "exp": exp}]}})
                self.assertEqual(status, 200)
                bsid = self.login(usn)["sessionid"]
                d = self.act(bsid, 2)["detail"]
                self.assertEqual((d["addexp"], d["exp"], d["newlevel"]), (5, total, newlevel))
                self.assertIn("life", d)
                self.assertIn("nextlifecharge", d)
                worn = [c for c in self.login(usn)["charcterlist"] if c["character"] == 7][0]
                self.assertEqual(worn["exp"], total)
                self.assertEqual(worn["level"], newlevel or level)

    def test_the_daily_care_mission_counts_its_own_act_and_says_when_it_was_cleared_before(self):
        usn = "cat-mission"
        self.login(usn)
        # Act 1 of the mission list is feeding (care type 2); two feeds clear it.
        self.c.control("account", {"usn": usn, "set": {"cc-actmission": {
            "act": 1, "target": 2, "count": 0, "rewarded": False, "cleared": False}}})
        bsid = self.login(usn)["sessionid"]
        self.assertNotIn("cc-actmission", self.act(bsid, 5)["detail"])   # washing is another act
        first = self.act(bsid, 2)["detail"]["cc-actmission"]
        self.assertEqual((first["count"], first["cleared"]), (1, False))
        self.assertFalse(first["before-cleared"])
        self.at(NOW + 1801)
        clearing = self.act(bsid, 2)["detail"]["cc-actmission"]
        self.assertEqual((clearing["count"], clearing["cleared"]), (2, True))
        self.assertFalse(clearing["before-cleared"])   # the act that clears it brings the news
        self.at(NOW + 3602)
        later = self.act(bsid, 2)["detail"]["cc-actmission"]
        self.assertEqual((later["count"], later["before-cleared"]), (2, True))
        self.assertTrue(self.login(usn)["cc-actmission"]["before-cleared"])   # the login's copy too

    def test_unknown_act_and_no_session_fail(self):
        bsid = self.login("cat7")["sessionid"]
        self.assertEqual(self.act(bsid, 9)["result"], 400)
        self.assertEqual(self.act("nope", 1)["result"], 99)

    def test_bonus_waits_for_its_time_and_cancel_gives_the_gauges(self):
        bsid = self.login("cat8")["sessionid"]
        self.assertEqual(self.call("catcare/getbonus", bsid)["result"], 11)   # due in an hour
        tutorial = self.call("catcare/getbonus", bsid, tutorial="1")
        self.assertEqual(tutorial["result"], 0, tutorial)
        self.assertEqual(tutorial["detail"]["cc-love"], 100)
        self.assertEqual(tutorial["detail"]["cc-bonustime"], NOW + 14400)
        cancel = self.call("catcare/cancelbonus", bsid)
        self.assertEqual(cancel["result"], 0)
        self.assertEqual((cancel["detail"]["cc-food"], cancel["detail"]["cc-clean"]), (20, 30))
        self.assertEqual(cancel["detail"]["cc-bonustime"], 0)

    def test_change_answers_for_an_owned_character_only(self):
        bsid = self.login("cat9")["sessionid"]
        self.assertEqual(self.call("catcare/change", bsid, character="9999")["result"], 23)
        owned = self.login("cat9")
        code = owned["charcterlist"][0]["character"]
        root = self.call("catcare/change", owned["sessionid"], character=str(code))
        self.assertEqual(root["result"], 0, root)
        self.assertEqual(root["detail"]["food"], 20)


if __name__ == "__main__":
    unittest.main()
