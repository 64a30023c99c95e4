"""The stand-in server's "catcare/info": the care state of the player's cat, its times as
server times with the reply's clock, and the session it needs."""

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


if __name__ == "__main__":
    unittest.main()
