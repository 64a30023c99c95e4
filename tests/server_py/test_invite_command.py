"""The friend invitation: "invite" with its rewards by the invitation count, its refusals, and
the invitation list "invitees" answered from what the account keeps."""

import unittest

from test_account_commands import NOW, AccountServer, table

WEEK = 604800


class InviteTest(AccountServer):
    def player(self, usn, **members):
        d = self.login(usn)
        if members:
            self.assertEqual(self.c.control("account", {"usn": usn, "set": members})[0], 200)
        return d["sessionid"]

    def account(self, usn):
        return self.c.control("account?usn=" + usn)[1]["account"]

    def invite(self, bsid, fusn):
        return self.call("invite", bsid, fusn=fusn)

    def test_each_milestone_pays_its_keys_on_top_of_every_invitation(self):
        rules = table("invite")
        every = rules["every"]["addcoin"]
        cases = [
            (4, {"addcash": 5}),
            (9, {"addcash": 10, "newcharacter": 21}),
            (14, {"newcharacter2": 15}),
            (19, {"addCoin5000": 5000}),
            (24, {"newcharacter": 16, "newcharacter2": 17}),
            (29, {"character_change": True, "normal-pet-coupon": 1}),
            (39, {"premium-pet-coupon": 1}),
            (1, {}),
        ]
        for before, keys in cases:
            with self.subTest(before=before):
                usn = "inv%d" % before
                bsid = self.player(usn, invites=before, coin=100, cash=1)
                reply = self.invite(bsid, "k-new-%d" % before)
                self.assertEqual(reply["result"], 0, reply)
                d = reply["detail"]
                self.assertEqual(d["invites"], before + 1)
                for key, value in keys.items():
                    self.assertEqual(d[key], value, key)
                coins = every + keys.get("addCoin5000", 0)
                self.assertEqual((d["addcoin"], d["coin"]), (every, 100 + coins))
                if "addcash" in keys:
                    self.assertEqual(d["cash"], 1 + keys["addcash"])
                for key in ("addcash", "newcharacter", "newcharacter2", "character_change"):
                    if key not in keys:
                        self.assertNotIn(key, d)
                acc = self.account(usn)
                self.assertEqual(acc["invites"], before + 1)
                owned = [c["character"] for c in acc["charcterlist"]]
                for key in ("newcharacter", "newcharacter2"):
                    if key in keys:
                        self.assertIn(keys[key], owned)

    def test_a_pet_and_a_changed_character_reach_the_account(self):
        bsid = self.player("pet1", invites=39)
        d = self.invite(bsid, "k-pet")["detail"]
        serials = [p["serial"] for p in self.account("pet1")["pets"]]
        self.assertEqual(d["pet"], {"serial": max(serials), "itemcode": 5})
        self.assertEqual(len(set(serials)), len(serials))

        bsid = self.player("chg1", invites=29, character=21,
                           charcterlist=[{"character": 21, "level": 4, "exp": 70}])
        self.assertTrue(self.invite(bsid, "k-chg")["detail"]["character_change"])
        self.assertEqual(self.account("chg1")["charcterlist"],
                         [{"character": 44, "level": 4, "exp": 70}])
        worn = self.call("selectchar", bsid, itemcode="44")
        self.assertEqual((worn["result"], worn["detail"]["character"]), (0, 44))

    def test_refusals_pay_and_record_nothing(self):
        self.login("ref-other")
        bsid = self.player("ref1", invites=4)
        self.assertEqual(self.invite(bsid, "k-once")["result"], 0)
        cases = [
            ("k-once", 4),      # invited a moment ago
            ("u-lee", 4),       # the lobby table's invitation two days ago
            ("ref-other", 11),  # a player of this server
            ("ref1", 400),      # oneself
            ("", 400),
        ]
        for fusn, result in cases:
            with self.subTest(fusn=fusn):
                reply = self.invite(bsid, fusn)
                self.assertEqual(reply["result"], result, reply)
                self.assertTrue(reply.get("errormessage"))
        self.assertEqual(self.account("ref1")["invites"], 5)
        # The week is counted from the invitation: one second short is still refused.
        self.at(NOW + WEEK - 1)
        self.assertEqual(self.invite(bsid, "k-once")["result"], 4)
        self.at(NOW + WEEK)
        self.assertEqual(self.invite(bsid, "k-once")["result"], 0)
        # Eight days after the lobby table's older invitation, that friend may be asked again.
        self.assertEqual(self.invite(bsid, "u-noa")["result"], 0)

    def test_invitees_lists_the_seeded_and_the_accounts_own_invitations(self):
        bsid = self.player("lst1", invites=2)
        self.at(NOW + 50)
        self.assertEqual(self.invite(bsid, "k-a")["result"], 0)
        d = self.call("invitees", bsid)["detail"]
        self.assertEqual(d["invites"], 3)
        self.assertEqual(d["now"], NOW + 50)
        self.assertIs(d["new-invitation"], True)
        rows = {r["fusn"]: r["ts"] for r in d["invitees"]}
        self.assertEqual(rows, {"k-a": NOW + 50, "u-lee": NOW + 50 - 172800, "u-noa": NOW + 50 - 691200})

    def test_a_further_request_form_is_answered_by_its_own_handler(self):
        import commands.invite as invite   # noqa: the module as the server loaded it
        self.assertIsInstance(invite.FORMS, list)
        calls = []
        invite.FORMS.append((lambda p: "usn" in p, lambda state, p: calls.append(p) or {"form": "other"}))
        try:
            state = _State()
            self.assertEqual(invite.invite(state, {"usn": "a", "fusn": "b"}), {"form": "other"})
            self.assertEqual(len(calls), 1)
        finally:
            invite.FORMS.pop()


class _State:
    """The least of the server state a dispatch needs."""


if __name__ == "__main__":
    unittest.main()
