"""The regular special event: "event" of type "regular-event" (a find) and
"regularEvent-confirm" (a claim)."""

import unittest

from test_account_commands import NOW, AccountServer


def kind(current, target, possible=False):
    return {"currentCount": current, "maxCount": target, "remainTime": 0, "rewardPossible": possible}


class RegularEventTest(AccountServer):
    def event(self, usn, **state):
        fields = {"regularEvent": dict({"isAllClear": False, "restSeconds": 60,
                                        "todayReward": {"amount": 100, "type": "coin"}}, **state), "coin": 1000}
        self.assertEqual(self.c.control("account", {"usn": usn, "set": fields})[0], 200)
        return self.login(usn)["sessionid"]

    def find(self, bsid, num):
        return self.call("event", bsid, type="regular-event", objectNum=num)

    def claim(self, bsid, num):
        return self.call("regularEvent-confirm", bsid, objectNum=num)

    def test_finds_count_up_to_the_target_and_the_last_one_makes_the_reward_claimable(self):
        bsid = self.event("re1", object0=kind(3, 5), object1=kind(0, 2))
        first = self.find(bsid, 0)
        self.assertEqual(first["result"], 0, first)
        self.assertEqual(first["detail"], {"regularEvent": {"objectNum": 0, "currentCount": 4, "maxCount": 5, "now": NOW,
                                                            "remainTime": NOW + 60, "rewardPossible": False},
                                           "isAllClear": False})
        self.assertTrue(self.find(bsid, 0)["detail"]["regularEvent"]["rewardPossible"])
        self.assertEqual(self.find(bsid, 0)["result"], 8)        # complete: no more finds
        self.assertEqual(self.find(bsid, 5)["result"], 400)      # no such kind
        # The login hands the state back as the finds left it.
        self.assertEqual(self.login("re1")["regularEvent"]["object0"], {"currentCount": 5, "maxCount": 5,
                                                                      "remainTime": NOW + 60, "rewardPossible": True})

    def test_a_claim_pays_once_and_the_last_claim_clears_the_event(self):
        bsid = self.event("re2", object0=kind(5, 5, True), object1=kind(2, 2, True))
        cases = [(1, 0, False, 1300), (1, 9, None, None), (0, 0, True, 1600), (0, 9, None, None)]
        for num, result, clear, coin in cases:
            reply = self.claim(bsid, num)
            self.assertEqual(reply["result"], result, (num, reply))
            if result == 0:
                self.assertEqual((reply["detail"]["isAllClear"], reply["detail"]["coin"], reply["detail"]["addCoin"]),
                                 (clear, coin, 300))
        # All clear: every kind is complete, so no more finds either.
        self.assertEqual(self.find(bsid, 0)["result"], 8)

    def test_an_account_without_the_event_is_refused(self):
        bsid = self.login("re3")["sessionid"]
        self.c.control("account", {"usn": "re3", "set": {"regularEvent": None}})
        self.assertEqual(self.find(bsid, 0)["result"], 7)
        self.assertEqual(self.claim(bsid, 0)["result"], 7)


if __name__ == "__main__":
    unittest.main()
