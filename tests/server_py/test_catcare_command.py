"""The stand-in server's "catcare/info": the care state of the player's cat, its times as
server times with the reply's clock, and the session it needs."""

import os
import tempfile
import unittest

import support

NOW = 1700000000


class CatCareServer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="content-")
        content = os.path.join(cls.tmp.name, "content")
        support.pack_repo_data(content)
        cls.srv = support.RunningServer(content)
        cls.c = cls.srv.client

    @classmethod
    def tearDownClass(cls):
        cls.srv.stop()
        cls.tmp.cleanup()

    def setUp(self):
        self.assertEqual(self.c.control("reset", {})[0], 200)
        self.assertEqual(self.c.control("settings", {"now": NOW})[0], 200)

    def test_info_answers_the_care_state_with_server_times(self):
        bsid = self.c.call("login", {"usn": "cat1", "bsid": ""})["detail"]["sessionid"]
        self.assertEqual(self.c.control("settings", {"now": NOW + 30})[0], 200)
        root = self.c.call("catcare/info", {"bsid": bsid})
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
        root = self.c.call("catcare/info", {"bsid": "not-a-session"})
        self.assertNotEqual(root["result"], 0)


if __name__ == "__main__":
    unittest.main()
