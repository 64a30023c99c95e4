"""The inbox on the stand-in server: "viewmessage" lists the table's messages as the client reads
them, "checkmessage" claims one (what it adds, a second claim refused) or all (lives, requests
and lost results only), and a failed claim leaves the message in the inbox."""

import unittest

from test_account_commands import AccountServer, table


class MessagesCommandsTest(AccountServer):
    def inbox(self, bsid):
        return self.call("viewmessage", bsid)["detail"]["messages"]

    def serials(self, bsid):
        return [m["serial"] for m in self.inbox(bsid)]

    def test_the_inbox_lists_the_table_as_the_client_reads_it(self):
        bsid = self.login("vm1")["sessionid"]
        listed = self.inbox(bsid)
        self.assertEqual(len(listed), len(table("messages")["messages"]))
        letters = sorted({m["msgkey"][0] for m in listed})
        # Every first letter the client knows, an unknown one and the "L" variants.
        for letter in "0123456789ABCDEFGHIJKLMPTXz":
            self.assertIn(letter, letters)
        self.assertEqual(sorted(m["msgvalue"] for m in listed if m["msgkey"][0] == "L"), [1, 3, 7])
        for m in listed:
            self.assertNotIn("reward", m)
            self.assertIsInstance(m["serial"], int)
            self.assertIsInstance(m["fusn"], str)
        client = [m for m in listed if m.get("cli_message_key")]
        self.assertEqual(client[0]["cli_message_value"], ["491", "Mochi"])
        challenge = [m for m in listed if m["msgkey"][0] == "F"][0]
        self.assertEqual(set(challenge["contents"]), {"f-coin", "f-score", "my-coin", "my-score", "bonus-coin"})

    def test_a_claim_adds_its_amounts_once(self):
        bsid = self.login("vm2")["sessionid"]
        before = self.call("refresh", bsid)["detail"]
        cases = [
            # serial, the amounts the reply carries
            (38, {"addcoin": 100}),                 # an item message that also gives coins
            (35, {"addcoin": 50}),                  # a gift of coins
            (34, {"addlife": 1}),                   # a life
            (39, {"addcoin": 3}),                   # a care reward
            (40, {"addcoin": 350}),                 # a won challenge: my coins and the bonus
            (32, {}),                               # a notice gives nothing
        ]
        coin, cash, life = before["coin"], before.get("cash", 0), None
        for serial, amounts in cases:
            with self.subTest(serial=serial):
                reply = self.call("checkmessage", bsid, serial=str(serial))
                self.assertEqual(reply["result"], 0, reply)
                d = reply["detail"]
                for key in ("addlife", "addcash", "addcoin"):
                    self.assertEqual(d.get(key, 0), amounts.get(key, 0), key)
                coin += amounts.get("addcoin", 0)
                cash += amounts.get("addcash", 0)
                self.assertEqual((d["coin"], d["cash"]), (coin, cash))
                if life is not None:
                    self.assertEqual(d["life"], life + amounts.get("addlife", 0))
                life = d["life"]
                self.assertIn("inventory", d)
                self.assertNotIn(serial, self.serials(bsid))
                again = self.call("checkmessage", bsid, serial=str(serial))
                self.assertEqual(again["result"], 31)
                self.assertEqual(self.call("checkmessage", bsid, serial="38")["result"], 31)
        self.assertEqual(self.call("checkmessage", bsid, serial="")["result"], 31)
        inventory = self.call("checkmessage", bsid, serial="all")["detail"]["inventory"]
        self.assertEqual(inventory["101"], table("account")["inventory"]["101"] + 2)

    def test_claiming_all_takes_lives_requests_and_lost_results_only(self):
        bsid = self.login("vm3")["sessionid"]
        life = self.call("refresh", bsid)["detail"].get("life")
        d = self.call("checkmessage", bsid, serial="all")["detail"]
        self.assertEqual(d["addlife"], 3)
        if life is not None:
            self.assertEqual(d["life"], life + 3)
        left = {m["msgkey"][0] for m in self.inbox(bsid)}
        self.assertFalse(left & {"L", "B", "D"})
        self.assertIn("F", left)
        # Nothing left to claim all: an empty claim, not an error.
        self.assertEqual(self.call("checkmessage", bsid, serial="all")["detail"].get("addlife", 0), 0)

    def test_pet_character_and_life_time_messages(self):
        bsid = self.login("vm4")["sessionid"]
        pets = len(self.c.control("account?usn=vm4")[1]["account"]["pets"])
        messages = [
            {"msgkey": "T1", "msgvalue": 3, "serial": 1, "fusn": ""},
            {"msgkey": "X1", "msgvalue": 0, "serial": 2, "fusn": "", "reward": {"addCharacter": 9}},
            {"msgkey": "X2", "msgvalue": 0, "serial": 3, "fusn": "", "reward": {"addlifetime": 172800}},
        ]
        self.assertEqual(self.c.control("account", {"usn": "vm4", "set": {"messages": messages}})[0], 200)
        pet = self.call("checkmessage", bsid, serial="1")["detail"]
        self.assertEqual(pet["addPet"], 3)
        self.assertGreater(pet["pet-serial"], 0)
        self.assertEqual(len(self.c.control("account?usn=vm4")[1]["account"]["pets"]), pets + 1)
        self.assertEqual(self.call("checkmessage", bsid, serial="2")["detail"]["addCharacter"], 9)
        owned = [c["character"] for c in self.c.control("account?usn=vm4")[1]["account"]["charcterlist"]]
        self.assertIn(9, owned)
        timed = self.call("checkmessage", bsid, serial="3")["detail"]
        self.assertEqual(timed["addlifetime"], 172800)
        self.assertGreaterEqual(timed["lifetime"], timed["now"] + 172800)

    def test_a_failed_claim_leaves_the_message_claimable(self):
        bsid = self.login("vm5")["sessionid"]
        for fault in ({"kind": "result", "value": 500, "cmd": "checkmessage"},
                      {"kind": "drop", "cmd": "checkmessage"},
                      {"kind": "result", "value": 99, "cmd": "viewmessage"}):
            with self.subTest(fault=fault):
                self.assertEqual(self.c.control("fault", fault)[0], 200)
                try:
                    self.call("checkmessage" if fault["cmd"] == "checkmessage" else "viewmessage", bsid, serial="35")
                except Exception:
                    pass   # the dropped connection
                self.assertIn(35, self.serials(bsid))
        self.assertEqual(self.call("checkmessage", bsid, serial="35")["result"], 0)

    def test_both_commands_need_a_session(self):
        for cmd in ("viewmessage", "checkmessage"):
            self.assertEqual(self.call(cmd, "nope", serial="all")["result"], 99)


if __name__ == "__main__":
    unittest.main()
