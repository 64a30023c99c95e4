"""The patch downloads with a fault (commands/patch_faults.py) through the real server."""

import hashlib
import io
import json
import tempfile
import unittest
import urllib.error
import urllib.request
import zipfile

import support


class PatchFaultTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="content-")
        cls.content = cls.tmp.name + "/content"
        support.pack_repo_data(cls.content)
        cls.srv = support.RunningServer(cls.content)

    @classmethod
    def tearDownClass(cls):
        cls.srv.stop()
        cls.tmp.cleanup()

    def get(self, path):
        try:
            with urllib.request.urlopen(self.srv.base + path, timeout=10) as r:
                return r.status, r.read()
        except urllib.error.HTTPError as e:
            return e.code, e.read()

    def fault_list(self, scenario):
        status, body = self.get("/_patchfault/%s/1.0.8/down_localizing_eng.json" % scenario)
        self.assertEqual(status, 200)
        return json.loads(body)

    def test_plain_serves_the_packed_list_and_files(self):
        _, packed = self.get("/1.0.8/down_localizing_eng.json")
        self.assertEqual(self.fault_list("plain"), json.loads(packed))
        status, body = self.get("/_patchfault/plain/1.0.8/_localizing_eng/patch/event%20banner.txt")
        self.assertEqual(status, 200)
        self.assertEqual(body, self.get("/1.0.8/_localizing_eng/patch/event%20banner.txt")[1])

    def test_hash_faults(self):
        plain = self.fault_list("plain")["file"]
        bad = self.fault_list("badhash")["file"]
        self.assertNotEqual(bad[0]["hash"], plain[0]["hash"])
        self.assertEqual(bad[1:], plain[1:])
        upper = self.fault_list("upperhash")["file"]
        self.assertEqual([f["hash"] for f in upper], [f["hash"].upper() for f in plain])

    def test_zip_faults_are_listed_with_the_digest_of_what_is_served(self):
        for scenario, name in (("brokenzip", "broken.zip"), ("climbzip", "climb.zip"), ("bombzip", "bomb.zip")):
            doc = self.fault_list(scenario)
            self.assertEqual(len(doc["file"]), 1)
            entry = doc["file"][0]
            self.assertEqual(entry["file"], "_localizing_eng/" + name)
            status, data = self.get("/_patchfault/%s/1.0.8/%s" % (scenario, entry["file"]))
            self.assertEqual(status, 200)
            self.assertEqual(hashlib.md5(data).hexdigest(), entry["hash"])
            if scenario == "brokenzip":
                self.assertEqual(entry["sub"][0]["file"], "inside.txt")
                with self.assertRaises(zipfile.BadZipFile):
                    zipfile.ZipFile(io.BytesIO(data))
            elif scenario == "bombzip":
                info = zipfile.ZipFile(io.BytesIO(data)).infolist()
                self.assertEqual([i.filename for i in info], ["lb_ccb/bomb.ccbi"])
                self.assertEqual(entry["sub"][0]["file"], "lb_ccb/bomb.ccbi")
                self.assertGreater(info[0].file_size, 200 * info[0].compress_size, "past the client's ratio")
            else:
                self.assertEqual(entry["sub"][0]["file"], "inside.txt")
                names = zipfile.ZipFile(io.BytesIO(data)).namelist()
                self.assertEqual(names, ["inside.txt", "../../escaped.txt"])

    def test_own_files_come_before_the_packed_list_with_what_is_served(self):
        plain = self.fault_list("plain")["file"]
        doc = self.fault_list("ownfiles")
        self.assertEqual(doc["file"][3:], plain)
        self.assertEqual([e["file"] for e in doc["file"][:3]], ["setting.json", "shop_pending.json", "own.zip"])
        for entry in doc["file"][:3]:
            status, data = self.get("/_patchfault/ownfiles/1.0.8/" + entry["file"])
            self.assertEqual(status, 200, entry["file"])
            self.assertEqual(hashlib.md5(data).hexdigest(), entry["hash"], entry["file"])
        _, data = self.get("/_patchfault/ownfiles/1.0.8/own.zip")
        archive = zipfile.ZipFile(io.BytesIO(data))
        self.assertEqual(archive.namelist(),
                         ["owninside.txt", "setting.json", "shop_pending.json", "pictures/u-local.png"])
        self.assertEqual([s["file"] for s in doc["file"][2]["sub"]], archive.namelist())
        for s in doc["file"][2]["sub"]:
            self.assertEqual(hashlib.md5(archive.read(s["file"])).hexdigest(), s["hash"])

    def test_hollow_lists_the_shadowing_files_with_their_folders_and_digests(self):
        doc = self.fault_list("hollow")
        self.assertEqual([doc["dir_sub%03d" % i] for i in range(doc["dir_subcnt"])],
                         ["lb_ccb", "title_eng/title_ccb", "string_en"])
        served = {}
        for entry in doc["file"]:
            status, data = self.get("/_patchfault/hollow/1.0.8/" + entry["file"])
            self.assertEqual(status, 200, entry["file"])
            self.assertEqual((hashlib.md5(data).hexdigest(), len(data)), (entry["hash"], entry["size"]))
            served[entry["file"]] = data
        self.assertEqual(sorted(served), ["_localizing_eng/lb_ccb/main.ccbi",
                                          "_localizing_eng/string_en/string.csv",
                                          "_localizing_eng/title_eng/title_ccb/title_notice.ccbi"])
        for name in ("_localizing_eng/lb_ccb/main.ccbi", "_localizing_eng/title_eng/title_ccb/title_notice.ccbi"):
            self.assertEqual(json.loads(served[name])["root"]["children"], [], name)
        # Another language's list names its own folders.
        status, body = self.get("/_patchfault/hollow/1.0.8/down_localizing_jpn.json")
        self.assertEqual(status, 200)
        self.assertIn("_localizing_jpn/title_jpn/title_ccb/title_notice.ccbi",
                      [f["file"] for f in json.loads(body)["file"]])

    def test_unknown_scenarios_and_paths_that_leave_the_content_are_404(self):
        for path in ("/_patchfault/nope/1.0.8/down_localizing_eng.json",
                     "/_patchfault/plain/1.0.8/missing.txt",
                     "/_patchfault/plain/1.0.8/%2E%2E/%2E%2E/etc/passwd",
                     "/_patchfault/plain/../_server/manifest.json",
                     "/_patchfault/plain/1.0.8/../_server/manifest.json",
                     "/_patchfault/plain/_server/tables/account.json"):
            self.assertEqual(self.get(path)[0], 404, path)

    def test_other_files_at_a_fault_address_are_the_ordinary_ones(self):
        # The notice file comes from the patch address too: a patch fault must not reach it.
        plain = self.get("/notification.bin")
        self.assertEqual(plain[0], 200)
        for scenario in ("plain", "badhash", "climbzip"):
            self.assertEqual(self.get("/_patchfault/%s/notification.bin" % scenario), plain, scenario)
        for path in ("/_patchfault/nope/notification.bin", "/_patchfault/plain/missing.bin",
                     "/_patchfault/plain/_server"):
            self.assertEqual(self.get(path)[0], 404, path)

    def test_server_faults_apply_to_these_paths_too(self):
        status, _ = self.srv.client.control("fault", {"kind": "status", "value": 503,
                                                      "path": "/_patchfault/plain/"})
        self.assertEqual(status, 200)
        self.assertEqual(self.get("/_patchfault/plain/1.0.8/down_localizing_eng.json")[0], 503)
        self.assertEqual(self.get("/_patchfault/plain/1.0.8/down_localizing_eng.json")[0], 200)


if __name__ == "__main__":
    unittest.main()
