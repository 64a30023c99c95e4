"""The invite mission's "invite" and the "invitees" list it fills."""

import unittest

from test_account_commands import NOW, AccountServer

WEEK = 604800


class InviteMissionTest(AccountServer):
    def player(self, usn, **values):
        bsid = self.login(usn)["sessionid"]
        values["inviteMission"] = True
        self.assertEqual(self.c.control("account", {"usn": usn, "set": values})[0], 200)
        return bsid

    def invite(self, bsid, fusn, usn=None):
        params = {"fusn": fusn}
        if usn is not None:
            params["usn"] = usn
        return self.call("invite", bsid, **params)

    def test_each_invitation_pays_coins_and_the_steps_pay_once(self):
        cases = [
            # (invites before, keys the step adds beside the coins)
            (3, {}),
            (4, {"addcash": 5}),
            (9, {"newcharacter": 7}),
            (19, {"addcash": 10, "newcharacter": 21, "newcharacter2": 44}),
            (29, {"premium-pet-coupon": True}),
        ]
        for before, step in cases:
            with self.subTest(before=before):
                bsid = self.player("im%d" % before, invites=before, coin=100, cash=7)
                root = self.invite(bsid, "f-%d" % before)
                self.assertEqual(root["result"], 0, root)
                d = root["detail"]
                self.assertEqual(d["invites"], before + 1)
                self.assertEqual((d["addcoin"], d["coin"]), (500, 600))
                for key, value in step.items():
                    self.assertEqual(d[key], value)
                self.assertEqual("cash" in d, "addcash" in step)
                if "addcash" in step:
                    self.assertEqual(d["cash"], 7 + step["addcash"])
                login = self.login("im%d" % before)
                self.assertEqual((login["invites"], login["coin"]), (before + 1, 600))

    def test_the_fortieth_invitation_gives_a_pet_the_login_then_carries(self):
        bsid = self.player("im-pet", invites=39)
        d = self.invite(bsid, "f-pet")["detail"]
        self.assertEqual(d["pet"]["itemcode"], 71)
        serials = [p["serial"] for p in self.login("im-pet")["pets"]]
        self.assertIn(d["pet"]["serial"], serials)
        self.assertEqual(len(set(serials)), len(serials))

    def test_a_friend_waits_a_week_and_a_day_holds_thirty(self):
        bsid = self.player("im-gap")
        self.assertEqual(self.invite(bsid, "f1")["result"], 0)
        again = self.invite(bsid, "f1")
        self.assertEqual(again["result"], 4)
        self.assertTrue(again["errormessage"])
        self.at(NOW + WEEK - 1)
        bsid = self.login("im-gap")["sessionid"]
        self.assertEqual(self.invite(bsid, "f1")["result"], 4)
        self.at(NOW + WEEK)
        bsid = self.login("im-gap")["sessionid"]
        self.assertEqual(self.invite(bsid, "f1")["result"], 0)
        for i in range(29):
            self.assertEqual(self.invite(bsid, "d%d" % i)["result"], 0, i)
        full = self.invite(bsid, "one-too-many")
        self.assertEqual(full["result"], 11)
        self.assertTrue(full["errormessage"])
        self.assertEqual(self.login("im-gap")["invites"], 3 + 31)

    def test_an_account_not_switched_to_the_mission_gets_the_friend_invitation(self):
        bsid = self.login("im-plain")["sessionid"]
        d = self.invite(bsid, "f-plain")["detail"]
        self.assertEqual(d["addcoin"], 1500)   # the invitation's table, not the mission's 500

    def test_refusals_change_nothing(self):
        bsid = self.player("im-bad")
        cases = [
            ("someone-else", "f1", 400),   # a player id other than the session's
            (None, "", 400),
            (None, "im-bad", 400),         # oneself
        ]
        for usn, fusn, result in cases:
            with self.subTest(usn=usn, fusn=fusn):
                root = self.invite(bsid, fusn, usn)
                self.assertEqual(root["result"], result, root)
        self.assertEqual(self.invite("not-a-session", "f1", "im-bad")["result"], 99)
        self.assertEqual(self.invite(bsid, "f1", "im-bad")["result"], 0)   # its own id is fine
        self.assertEqual(self.login("im-bad")["invites"], 4)

    def test_invitees_lists_the_friends_invited_with_the_count(self):
        bsid = self.player("im-list", invites=0, **{"new-invitation": True})
        self.assertEqual(self.invite(bsid, "f-a")["result"], 0)
        d = self.call("invitees", bsid)["detail"]
        self.assertTrue(d["new-invitation"])
        self.assertEqual(d["now"], NOW)
        self.assertIn({"fusn": "f-a", "ts": NOW}, d["invitees"])
        self.assertEqual(self.call("invitees", bsid, usn="someone-else")["result"], 400)


if __name__ == "__main__":
    unittest.main()
