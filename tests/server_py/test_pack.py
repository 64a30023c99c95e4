"""The content packer on small data folders made by the tests."""

import fnmatch
import hashlib
import io
import json
import os
import struct
import sys
import tempfile
import unittest
import zipfile

import support
from support import cipher, pack

sys.path.insert(0, support.PACK_DIR)
import cnpattern  # noqa: E402
import notegrid  # noqa: E402

WORD = 0xA1B2C3D4


def md5(data):
    return hashlib.md5(data).hexdigest()


class PackFixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="pack-")
        self.addCleanup(self.tmp.cleanup)
        self.data = os.path.join(self.tmp.name, "data")
        self.out = os.path.join(self.tmp.name, "out")
        self.write("config/config.json", {"config": [{"name": "real", "patchUrl": "@SERVER@/"}],
                                          "isRecommender": False})
        self.write("notice/notification.json", {"use": False})
        self.write("gamedata/common/s_caresystem.json", {"tip": []})
        self.write("gamedata/common/balance_table.json", {"rows": "common"})
        self.write("gamedata/en/string.csv", b'"zero"\n\n"two "quoted" text"\n')

    def write(self, rel, content):
        path = os.path.join(self.data, *rel.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if isinstance(content, (dict, list)):
            content = json.dumps(content).encode()
        elif isinstance(content, str):
            content = content.encode()
        with open(path, "wb") as f:
            f.write(content)

    def run_pack(self, **kw):
        return pack.pack(self.data, self.out, WORD, **kw)

    def read(self, rel, scrambled=False):
        with open(os.path.join(self.out, *rel.split("/")), "rb") as f:
            data = f.read()
        return cipher.scramble(data, WORD) if scrambled else data

    def archive(self, lang):
        return zipfile.ZipFile(io.BytesIO(self.read("1.0.8/gamedata_%s.bin" % lang, True)))


class PackTest(PackFixture):
    def test_scrambled_files_and_template_marking(self):
        self.run_pack()
        conf = json.loads(self.read("config.bin", True))
        self.assertEqual(conf["config"][0]["patchUrl"], "@SERVER@/")
        self.assertIs(conf["isRecommender"], False)
        self.assertEqual(json.loads(self.read("notification.bin", True)), {"use": False})
        manifest = json.loads(self.read("_server/manifest.json"))
        self.assertEqual(manifest["templates"], {"config.bin": {"scrambled": True}})
        # The scrambled bytes are not the plain ones.
        self.assertNotIn(b"config", self.read("config.bin"))

    def test_url_overrides(self):
        self.run_pack(game_url="http://127.0.0.1:5/game/", patch_url="http://127.0.0.1:5/")
        zone = json.loads(self.read("config.bin", True))["config"][0]
        self.assertEqual((zone["gameUrl"], zone["patchUrl"]),
                         ("http://127.0.0.1:5/game/", "http://127.0.0.1:5/"))
        self.assertEqual(json.loads(self.read("_server/manifest.json"))["templates"], {})

    def test_archives_for_every_language_with_overlay_and_fallback(self):
        self.write("gamedata/jp/string.csv", b'"jp zero"\r\n')
        self.write("gamedata/jp/balance_table.json", {"rows": "jp"})
        self.write("gamedata/en/balance_table.json", {"rows": "en"})
        self.run_pack()
        with self.archive("jp") as z:
            self.assertEqual(z.read("gamedata/string.csv"), b'"jp zero"\r\n')
            self.assertEqual(json.loads(z.read("gamedata/balance_table.json")), {"rows": "jp"})
        # kr has no folder: common/ and en/ stand in; en overrides common by path.
        with self.archive("kr") as z:
            self.assertEqual(z.read("gamedata/string.csv"), b'"zero"\r\n\r\n"two "quoted" text"\r\n')
            self.assertEqual(json.loads(z.read("gamedata/balance_table.json")), {"rows": "en"})
            self.assertIn("gamedata/s_caresystem.json", z.namelist())
        for lang in ("kr", "jp", "tr", "en", "cn"):
            self.assertTrue(os.path.isfile(os.path.join(self.out, "1.0.8", "gamedata_%s.bin" % lang)))

    def test_tables_read_byte_by_byte_get_crlf_line_ends(self):
        # LF, CR LF and a lone CR all become CR LF, the last line too; other tables stay as they are.
        self.write("gamedata/common/seqmemory.csv", b"1,two notes\n01,00\r\n00,02\r00,00")
        self.write("gamedata/common/rhythm.csv", b"AABBA\nABABBA")
        self.write("gamedata/common/other.csv", b"a\nb")
        self.run_pack()
        with self.archive("en") as z:
            self.assertEqual(z.read("gamedata/seqmemory.csv"), b"1,two notes\r\n01,00\r\n00,02\r\n00,00\r\n")
            self.assertEqual(z.read("gamedata/rhythm.csv"), b"AABBA\r\nABABBA\r\n")
            self.assertEqual(z.read("gamedata/other.csv"), b"a\nb")

    def test_deterministic_output(self):
        self.run_pack()
        first = self.read("1.0.8/gamedata_en.bin")
        self.run_pack()
        self.assertEqual(self.read("1.0.8/gamedata_en.bin"), first)

    def test_data_errors_stop_the_pack(self):
        cases = [
            ("same file name in two folders", "gamedata/en/sub/s_caresystem.json", {"x": 1}),
            ("broken JSON table", "gamedata/en/broken.json", b"{"),
            ("string line not quoted", "gamedata/en/string.csv", b'"a"\nplain\n'),
            ("patch list names a missing file", "patch/lists/en.json", {"file": ["nope.png"]}),
            ("patch path climbs", "patch/lists/en.json", {"file": ["../x"]}),
            ("no zone entries", "config/config.json", {"config": []}),
            ("key defined in two config files", "config/more.json", {"isRecommender": True}),
        ]
        for why, rel, content in cases:
            with self.subTest(why):
                backup = None
                path = os.path.join(self.data, *rel.split("/"))
                if os.path.exists(path):
                    with open(path, "rb") as f:
                        backup = f.read()
                self.write(rel, content)
                try:
                    with self.assertRaises(pack.PackError):
                        self.run_pack()
                finally:
                    if backup is None:
                        os.remove(path)
                    else:
                        self.write(rel, backup)

    def test_missing_care_table_stops_the_pack(self):
        os.remove(os.path.join(self.data, "gamedata", "common", "s_caresystem.json"))
        with self.assertRaisesRegex(pack.PackError, "s_caresystem.json"):
            self.run_pack()

    def test_refuses_to_empty_a_foreign_folder(self):
        os.makedirs(self.out)
        with open(os.path.join(self.out, "precious.txt"), "w") as f:
            f.write("keep")
        with self.assertRaises(pack.PackError):
            self.run_pack()
        self.assertTrue(os.path.exists(os.path.join(self.out, "precious.txt")))
        # A previous pack output is emptied and rebuilt.
        os.remove(os.path.join(self.out, "precious.txt"))
        self.run_pack()
        with open(os.path.join(self.out, "stale"), "w") as f:
            f.write("x")
        self.run_pack()
        self.assertFalse(os.path.exists(os.path.join(self.out, "stale")))


class PatchListTest(PackFixture):
    def test_list_entries_hashes_folders_and_zips(self):
        self.write("patch/files/_localizing_eng/title_ccb/logo.ccbi", b"logo-v2")
        self.write("patch/files/_localizing_eng/a b.txt", b"blank name")
        self.write("patch/files/res/pack.zip/img/one.png", b"one")
        self.write("patch/files/res/pack.zip/two.png", b"two")
        self.write("patch/lists/en.json", {"dir_root": "_localizing_eng", "dir_sound": "sound_en",
                                           "dir_sub": ["title_ccb", "res"],
                                           "file": ["_localizing_eng/", "res/pack.zip"]})
        self.run_pack()
        plist = json.loads(self.read("1.0.8/down_localizing_eng.json"))
        self.assertEqual(plist["dir_root"], "_localizing_eng")
        self.assertEqual(plist["dir_sound"], "sound_en")
        self.assertEqual((plist["dir_subcnt"], plist["dir_sub000"], plist["dir_sub001"]),
                         (2, "title_ccb", "res"))
        files = {e["file"]: e for e in plist["file"]}
        self.assertEqual([e["file"] for e in plist["file"]],
                         ["_localizing_eng/a b.txt", "_localizing_eng/title_ccb/logo.ccbi", "res/pack.zip"])
        logo = files["_localizing_eng/title_ccb/logo.ccbi"]
        self.assertEqual((logo["hash"], logo["size"]), (md5(b"logo-v2"), 7))
        self.assertEqual(self.read("1.0.8/_localizing_eng/title_ccb/logo.ccbi"), b"logo-v2")
        self.assertEqual(self.read("1.0.8/_localizing_eng/a b.txt"), b"blank name")
        # The zip is built from its folder; "sub" lists its members relative to its folder.
        z = files["res/pack.zip"]
        zdata = self.read("1.0.8/res/pack.zip")
        self.assertEqual(z["hash"], md5(zdata))
        self.assertEqual(sorted((s["file"], s["hash"]) for s in z["sub"]),
                         [("img/one.png", md5(b"one")), ("two.png", md5(b"two"))])
        for e in plist["file"]:
            self.assertRegex(e["hash"], "^[0-9a-f]{32}$")

    def test_languages_without_a_list_get_an_empty_one(self):
        self.run_pack()
        plist = json.loads(self.read("1.0.8/down_localizing_tur.json"))
        self.assertEqual(plist, {"dir_root": "_localizing_tur", "dir_subcnt": 0, "file": []})

    def test_one_file_shared_by_two_lists(self):
        self.write("patch/files/x.txt", b"x")
        self.write("patch/lists/en.json", {"file": ["x.txt"]})
        self.write("patch/lists/jp.json", {"file": ["x.txt"]})
        self.run_pack()
        self.assertEqual(self.read("1.0.8/x.txt"), b"x")


class SceneCaptionsTest(PackFixture):
    """Each translated language's patch carries the packaged scene files with their captions in it."""

    PAGE = {"root": {"type": "Node", "name": "tutorial_page", "bind": "none", "children": [
        {"type": "Node", "name": "page1", "visible": False, "children": [
            {"type": "LabelTTF", "name": "title", "bind": "none", "text": "Card Pair"},
            {"type": "LabelTTF", "name": "howto", "bind": "none", "text": "Tap them\ntwo by two."},
            {"type": "LabelTTF", "name": "pageno", "bind": "none", "text": "1 / 1"},
            {"type": "Sprite", "name": "mCard", "bind": "owner", "frame": "card.png"}]}]},
        "timelines": [{"name": "tutorial_1", "duration": 0.3,
                       "tracks": [{"node": "page1", "property": "visible", "keys": [{"t": 0, "v": True}]}]}]}
    PAUSE = {"root": {"type": "Layer", "name": "pause", "children": [
        {"type": "LabelTTF", "name": "mTitle", "bind": "owner", "text": "PAUSE"},
        {"type": "LabelTTF", "name": "mTime", "bind": "owner", "text": "0:00"},
        {"type": "LabelTTF", "name": "mCount", "bind": "owner", "text": "%d"},
        {"type": "ControlButton", "name": "mContinue", "title": "Continue",
         "states": {"normal": {"frame": "btn.png"}, "highlighted": {"frame": "btn_on.png", "title": "Continue"}}}]}}

    def setUp(self):
        super().setUp()
        self.resources = os.path.join(self.tmp.name, "Resources")
        self.write_scene("gm_etc_ccb/tutorial_cardzunk.ccbi", self.PAGE)
        self.write_scene("lb_ccb/pause_popup.ccbi", self.PAUSE)
        # Numbers and signs only: in no language, so no patch carries the file.
        self.write_scene("game_ccb/point.ccbi", {"root": {"type": "LabelTTF", "name": "value", "text": "+0"}})
        # The title layouts packaged in their language show before the first download and are
        # no patch's; one still in English there (the logo every language reads from the Japanese
        # folder) is translated for every language, and the English ones are English sessions' alone.
        for folder, text in (("title_kor", "공지"), ("title_jpn", "お知らせ"), ("title_eng", "Notice")):
            self.write_scene(folder + "/title_ccb/title_notice.ccbi", {"root": {"type": "LabelTTF", "text": text}})
        self.write_scene("title_jpn/title_ccb/ci.ccbi", {"root": {"type": "LabelTTF", "text": "Notice"}})
        self.write("gamedata/en/string.csv", '"zero"\n"Card Pair"\n')
        self.write("gamedata/kr/string.csv", '"영"\n"카드 짝맞추기"\n')
        self.write("gamedata/jp/string.csv", '"ゼロ"\n"カードペア"\n')
        self.write("patch/lists/kr.json", {"dir_sub": ["title_ccb"], "file": []})
        self.write("patch/scenes.json", {"zip": "scenes.zip", "scenes": ["*"]})
        self.howto = [{"en": "Tap them\ntwo by two.", "kr": "두 장씩\n탭해요.", "jp": "2枚ずつ\nタップ。"}]
        self.lobby = [{"en": "PAUSE", "kr": "일시 정지", "jp": "ポーズ"},
                      {"en": "Continue", "kr": "계속하기", "jp": "つづける"},
                      {"en": "Notice", "kr": "공지", "jp": "お知らせ"}]

    def write_scene(self, rel, doc):
        path = os.path.join(self.resources, *rel.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f)

    def write_tables(self, howto, lobby):
        self.write("patch/howto.json", {"captions": howto})
        self.write("patch/captions/lb_ccb.json", {"captions": lobby})

    def run_pack(self, **kw):
        return super().run_pack(resources_dir=self.resources, **kw)

    def served(self, code):
        plist = json.loads(self.read("1.0.8/down_localizing_%s.json" % code))
        return plist, (self.read("1.0.8/" + plist["file"][-1]["file"]) if plist["file"] else None)

    def test_scene_files_keep_their_tree_and_read_in_the_language(self):
        self.write_tables(self.howto, self.lobby)
        self.run_pack()
        for lang, code, title, howto, pause, notice in (
                ("kr", "kor", "카드 짝맞추기", "두 장씩\n탭해요.", ("일시 정지", "계속하기"), "공지"),
                ("jp", "jpn", "カードペア", "2枚ずつ\nタップ。", ("ポーズ", "つづける"), "お知らせ")):
            plist, data = self.served(code)
            entry = plist["file"][-1]
            self.assertEqual(entry["file"], "_localizing_%s/scenes.zip" % code)
            self.assertEqual((entry["hash"], entry["size"]), (md5(data), len(data)))
            with zipfile.ZipFile(io.BytesIO(data)) as z:
                self.assertEqual(sorted(z.namelist()), ["gm_etc_ccb/tutorial_cardzunk.ccbi", "lb_ccb/pause_popup.ccbi",
                                                        "title_jpn/title_ccb/ci.ccbi"])
                self.assertEqual([s["file"] for s in entry["sub"]], z.namelist())
                page = json.loads(z.read("gm_etc_ccb/tutorial_cardzunk.ccbi").decode("utf-8"))
                popup = json.loads(z.read("lb_ccb/pause_popup.ccbi").decode("utf-8"))
                logo = json.loads(z.read("title_jpn/title_ccb/ci.ccbi").decode("utf-8"))
            self.assertEqual(logo["root"]["text"], notice)
            # Only the captions change: the nodes, the bound members and the timeline stay; the
            # game's name comes from the language's text table, the page number stays.
            expected = json.loads(json.dumps(self.PAGE))
            labels = expected["root"]["children"][0]["children"]
            labels[0]["text"], labels[1]["text"] = title, howto
            self.assertEqual(page, expected)
            expected = json.loads(json.dumps(self.PAUSE))
            expected["root"]["children"][0]["text"] = pause[0]
            button = expected["root"]["children"][3]
            button["title"] = button["states"]["highlighted"]["title"] = pause[1]
            self.assertEqual(popup, expected)
            # The folders the members go into are among the list's, after its own.
            folders = [plist["dir_sub%03d" % i] for i in range(plist["dir_subcnt"])]
            self.assertEqual(folders[0], "title_ccb" if lang == "kr" else "gm_etc_ccb")
            self.assertLessEqual({"gm_etc_ccb", "lb_ccb", "title_jpn/title_ccb"}, set(folders))
        # English and the languages without a text folder get no scene files.
        for code in ("eng", "tur", "chn"):
            self.assertEqual(self.served(code)[0]["file"], [])

    def test_only_the_scene_files_named_are_served(self):
        self.write("patch/scenes.json", {"zip": "scenes.zip", "scenes": ["gm_etc_ccb/tutorial*.ccbi"]})
        self.write_tables(self.howto, [])
        self.run_pack()
        with zipfile.ZipFile(io.BytesIO(self.served("kor")[1])) as z:
            self.assertEqual(z.namelist(), ["gm_etc_ccb/tutorial_cardzunk.ccbi"])
        # A pending file stays as packaged while one of its captions lacks a translation, and
        # comes with the others once they all have theirs; the rows of its captions are no stale rows.
        self.write("patch/scenes.json", {"zip": "scenes.zip", "scenes": ["*"],
                                         "pending": ["lb_ccb/*", "title_*/title_ccb/ci.ccbi"]})
        self.write_tables(self.howto, [dict(self.lobby[0], jp="")] + self.lobby[1:])
        self.run_pack()
        with zipfile.ZipFile(io.BytesIO(self.served("kor")[1])) as z:
            self.assertEqual(z.namelist(), ["gm_etc_ccb/tutorial_cardzunk.ccbi", "title_jpn/title_ccb/ci.ccbi"])
        self.write_tables(self.howto, self.lobby)
        self.run_pack()
        with zipfile.ZipFile(io.BytesIO(self.served("kor")[1])) as z:
            self.assertIn("lb_ccb/pause_popup.ccbi", z.namelist())
        # Without the scenes source no language's patch carries scene files.
        os.remove(os.path.join(self.data, "patch", "scenes.json"))
        self.run_pack()
        self.assertEqual(self.served("kor")[0]["file"], [])

    def test_a_caption_without_each_translation_stops_the_pack(self):
        cases = [
            ("a language missing", self.howto, [dict(self.lobby[0], jp="")] + self.lobby[1:],
             "lb_ccb/pause_popup.ccbi: caption 'PAUSE' has no jp translation"),
            ("a row left out", self.howto, self.lobby[1:], "caption 'PAUSE' has no jp translation"),
            ("the English text changed", self.howto, [dict(self.lobby[0], en="Pause")] + self.lobby[1:],
             "caption 'PAUSE' has no jp translation"),
            ("the logo", self.howto, self.lobby[:2] + [{"en": "Notice", "kr": "공지"}],
             "title_jpn/title_ccb/ci.ccbi: caption 'Notice' has no jp translation"),
            ("a game name the table lacks", [], self.lobby, "caption 'Tap them\\ntwo by two.' has no"),
            ("a caption given twice", self.howto, self.lobby + self.howto, "given twice"),
            ("a caption no scene file shows", self.howto, self.lobby + [{"en": "Gone", "kr": "가", "jp": "ゴ"}],
             "no scene file shows the caption 'Gone'"),
            ("not a caption row", self.howto, ["Tap"], "each caption is"),
        ]
        for what, howto, lobby, message in cases:
            with self.subTest(what):
                self.write_tables(howto, lobby)
                with self.assertRaises(pack.PackError) as e:
                    self.run_pack()
                self.assertIn(message, str(e.exception))
        with self.subTest("a game's name missing from the language's table"):
            self.write_tables(self.howto, self.lobby)
            self.write("gamedata/jp/string.csv", '"ゼロ"\n""\n')
            with self.assertRaises(pack.PackError) as e:
                self.run_pack()
            self.assertIn("caption 'Card Pair' has no jp translation", str(e.exception))

    def test_texts_in_no_language(self):
        # (text, written in a language, with a word)
        for text, language, word in (("1 / 2", False, False), ("0:00", False, False), ("+0", False, False),
                                     ("%", False, False), ("%02d:%02d", False, False), ("%1$s%%", False, False),
                                     ("", False, False), ("+10 s", True, False), ("x2", True, False),
                                     ("VS", True, True), ("Lv %d", True, True), ("일시 정지", True, True),
                                     ("%sx%s", True, False)):
            self.assertEqual((pack.belongs_to_a_language(text), pack.has_a_word(text)), (language, word), text)

    def test_the_english_texts_the_host_looks_for(self):
        self.write_tables(self.howto, self.lobby + [{"en": "VS", "kr": "VS", "jp": "対戦"},
                                                    {"en": "LINE friends", "kr": "LINE 친구", "jp": "LINEの友だち"}])
        self.write_scene("lb_ccb/challenge.ccbi", {"root": {"type": "Node", "children": [
            {"type": "LabelTTF", "text": "VS"}, {"type": "LabelTTF", "text": "LINE friends"}]}})
        self.write("gamedata/common/s_petscript.json", {"Pet": [{"Name": "Kitty", "frame": "pet_1.png", "level": 3}]})
        self.write("gamedata/kr/s_petscript.json", {"Pet": [{"Name": "키티", "frame": "pet_1.png", "level": 3}]})
        self.write("gamedata/common/s_caresystem.json", {"catname": [{"code": 1, "name": "Coco"}]})
        self.write("gamedata/kr/s_caresystem.json", {"catname": [{"code": 1, "name": "코코"}]})
        # A typing round's keys and a table's codes.
        self.write("gamedata/common/typing_pattern.json", {"keys": ["a", "b"], "codes": ["X1", "A1"]})
        # The Korean table keeps a word of the English one inside a Korean text, and one text as it is.
        self.write("gamedata/en/string.csv", '"zero"\n"Card Pair"\n"Max %d"\n"Level %d"\n')
        self.write("gamedata/kr/string.csv", '"영"\n"카드 짝맞추기"\n"MAX %d점"\n"Level %d"\n')
        self.write("server/notification.json", {"items": [{"desc": "Adds 5 seconds.", "kr": {"desc": "5초 추가"}}],
                                                "price": "100",
                                                "client-item-script": {"character": [{"title": 1, "name": "Best Friend Zunk"}]}})
        self.write("server/texts.json", {"texts": [{"en": "Best Friend Zunk", "kr": "베스트 프렌드 쭌", "jp": "ベストフレンドZunk"},
                                                   {"en": "Adds 5 seconds.", "kr": "5초 추가"}]})
        self.write("patch/names.json", {"names": ["QUILL GAMES"]})
        self.write_scene("title_jpn/title_ccb/ci.ccbi", {"root": {"type": "LabelTTF", "text": "QUILL GAMES"}})
        self.lobby.append({"en": "QUILL GAMES", "kr": "QUILL GAMES", "jp": "QUILL GAMES"})
        self.write_tables(self.howto, self.lobby + [{"en": "VS", "kr": "VS", "jp": "対戦"},
                                                    {"en": "LINE friends", "kr": "LINE 친구", "jp": "LINEの友だち"}])
        self.run_pack()
        texts = json.loads(self.read("_server/english_texts.json"))
        self.assertEqual(sorted(texts), ["en", "names", "translated"])
        for english in ("Card Pair", "zero", "Tap them\ntwo by two.", "Continue", "Notice", "Kitty", "pet_1.png",
                        "Adds 5 seconds.", "VS", "Level %d"):
            self.assertIn(english, texts["en"])
        # Numbers, times, placeholders, page numbers and other languages' texts are not English.
        for other in ("1 / 1", "0:00", "%d", "+0", "100", "5초 추가", "키티", "카드 짝맞추기", "공지", "お知らせ", "a", "X1"):
            self.assertNotIn(other, texts["en"])
        # A language's own writing: its texts that read otherwise than their English (tables row by
        # row, game-data tables member by member, captions, the server's texts), conversions
        # blanked, and only those with Latin words left; "VS" and "Level %d", written as English
        # writes them, are none of the language's own.
        self.assertEqual(texts["translated"], {"kr": ["LINE 친구", "MAX  점"], "jp": ["LINEの友だち", "ベストフレンドZunk"]})
        # The names: the catalogue's characters as the server's texts table writes them, the pets'
        # and cats' of every language, and the names table's.
        self.assertEqual(texts["names"], ["Best Friend Zunk", "Coco", "Kitty", "QUILL GAMES", "ベストフレンドZunk"])

    def test_a_name_no_english_text_shows_stops_the_pack(self):
        self.write_tables(self.howto, self.lobby)
        for names, message in (({"names": ["Quill"]}, "no English text of the data shows the name 'Quill'"),
                               ({"names": ["x", 3]}, '{"names": [texts with a word]} is needed')):
            with self.subTest(names):
                self.write("patch/names.json", names)
                with self.assertRaises(pack.PackError) as e:
                    self.run_pack()
                self.assertIn(message, str(e.exception))


class RepoDataTest(unittest.TestCase):
    def test_repository_data_packs(self):
        with tempfile.TemporaryDirectory() as tmp:
            manifest = support.pack_repo_data(os.path.join(tmp, "out"))
        self.assertIn("config.bin", manifest["templates"])
        self.assertEqual(sorted(manifest["languages"]), ["cn", "en", "jp", "kr", "tr"])

    def test_every_scene_file_named_is_served_in_each_other_language(self):
        resources = os.path.join(support.ROOT, "Resources")
        with open(os.path.join(support.DATA_DIR, "patch", "scenes.json"), encoding="utf-8") as f:
            source = json.load(f)
        patterns, pending = source["scenes"], source.get("pending", [])
        captions = pack.read_caption_tables(support.DATA_DIR)
        gamedata = os.path.join(support.DATA_DIR, "gamedata")
        english_row = {t: n for n, t in enumerate(pack.text_table_rows(os.path.join(gamedata, "en", "string.csv")))}
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "out")
            support.pack_repo_data(out)
            for lang, code, folder, title in (("kr", "kor", "_localizing_kor", "title_kor"),
                                              ("jp", "jpn", "_localizing_jpn", "title_jpn"),
                                              ("tr", "tur", "_localizing_tur", "title_tur"),
                                              ("cn", "chn", "_localizing_chn", "title_chn")):
                scenes = []
                for rel in pack.walk_files(resources):
                    top = rel.split("/", 1)[0]
                    if not rel.endswith(".ccbi") or not any(fnmatch.fnmatchcase(rel, p) for p in patterns) \
                            or top == "title_eng":
                        continue
                    with open(os.path.join(resources, rel), encoding="utf-8") as f:
                        scene = json.load(f)
                    if any(pack.belongs_to_a_language(t) for t in pack.captions_of(scene["root"])) \
                            and not pack.packaged_translation(rel, scene, captions, english_row, gamedata):
                        scenes.append(rel)
                with open(os.path.join(out, "1.0.8", "down_localizing_%s.json" % code), encoding="utf-8") as f:
                    listed = [e["file"] for e in json.load(f)["file"]]
                zip_path = folder + "/scenes.zip"
                self.assertIn(zip_path, listed)
                with zipfile.ZipFile(os.path.join(out, "1.0.8", zip_path)) as z:
                    # Only a pending file may wait for its translations.
                    self.assertLessEqual(set(z.namelist()), set(scenes), code)
                    for name in set(scenes) - set(z.namelist()):
                        self.assertTrue(any(fnmatch.fnmatchcase(name, p) for p in pending), name)
                    for name in z.namelist():
                        with open(os.path.join(resources, name), encoding="utf-8") as f:
                            english = pack.captions_of(json.load(f)["root"])
                        local = pack.captions_of(json.loads(z.read(name))["root"])
                        self.assertEqual(len(local), len(english))
                        for en, text in zip(english, local):
                            # Only a caption its table writes the same in the language reads as in English.
                            if pack.belongs_to_a_language(en) and captions.get(en, ({}, ""))[0].get(lang) != en:
                                self.assertNotEqual(text, en, "%s %s" % (code, name))
                            elif not pack.belongs_to_a_language(en):
                                self.assertEqual(text, en, "%s %s" % (code, name))

    def test_command_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "out")
            rc = pack.main(["--data", support.DATA_DIR, "--out", out,
                            "--game-url", "http://127.0.0.1:9/game/"])
            self.assertEqual(rc, 0)
            _, word = support.real_keys()
            with open(os.path.join(out, "config.bin"), "rb") as f:
                conf = json.loads(cipher.scramble(f.read(), word))
            self.assertEqual(conf["config"][0]["gameUrl"], "http://127.0.0.1:9/game/")
            self.assertEqual(pack.main(["--data", support.DATA_DIR, "--out", out,
                                        "--scramble-word", "nothex"]), 1)


if __name__ == "__main__":
    unittest.main()


class LevelGridTest(PackFixture):
    """A breakout level grid becomes the binary level file; a set the game cannot play stops the pack."""

    TOP = "1 1 2 2 3 3 1 1 2\n"
    EMPTY = "0 0 0 0 0 0 0 0 0\n"

    def grid(self, *sets, level=0):
        return "# levels\nlevel %d\n" % level + "".join(sets)

    def a_set(self, *rows):
        rows = list(rows) + [self.EMPTY] * (10 - len(rows))
        return "".join(rows)

    def test_a_grid_packs_into_counts_and_cells(self):
        self.write("gamedata/common/breakout/kpdata2.dt.grid",
                   self.grid(self.a_set(self.TOP, "0 5 5 0 0 0 0 0 0\n")) + "level 2\n" + self.a_set(self.TOP))
        self.run_pack()
        names = self.archive("en").namelist()
        self.assertIn("gamedata/breakout/kpdata2.dt", names)
        self.assertNotIn("gamedata/breakout/kpdata2.dt.grid", names)
        data = self.archive("en").read("gamedata/breakout/kpdata2.dt")
        ints = struct.unpack("<%di" % (len(data) // 4), data)
        self.assertEqual(ints[0], 0)   # header
        self.assertEqual(ints[1], 1)   # level 0: one set
        self.assertEqual(list(ints[2:11]), [1, 1, 2, 2, 3, 3, 1, 1, 2])
        self.assertEqual(list(ints[11:13]), [0, 5])
        self.assertEqual(ints[92], 0)   # level 1: none
        self.assertEqual(ints[93], 1)   # level 2: one
        self.assertEqual(len(ints), 2 + 90 + 1 + 1 + 90 + 5)   # levels 3 to 7 count 0

    def test_sets_the_game_cannot_play_stop_the_pack(self):
        cases = [
            ("a value above 8", self.grid(self.a_set("9 0 0 0 0 0 0 0 0\n"))),
            ("a short row", self.grid(self.a_set("1 1 1\n"))),
            ("a set of 9 rows", self.grid(self.TOP * 9)),
            ("a shifted row with a ninth cell", self.grid(self.a_set(self.TOP, "1 0 0 0 0 0 0 0 1\n"))),
            ("a block hanging on nothing", self.grid(self.a_set(self.TOP, self.EMPTY, "0 0 0 0 1 0 0 0 0\n"))),
            ("hung only through an assist line",
             self.grid(self.a_set("0 0 0 0 0 0 0 0 6\n", "0 0 0 0 0 0 0 1 0\n"))),
            ("more stones than the pool", self.grid(self.a_set("4 4 4 4 4 1 1 1 1\n"))),
            ("level 8", self.grid(self.a_set(self.TOP), level=8)),
        ]
        for why, text in cases:
            with self.subTest(why):
                self.write("gamedata/common/kpdata2.dt.grid", text)
                with self.assertRaises(pack.PackError):
                    self.run_pack()

    def test_the_smaller_games_levels_keep_to_its_values_and_pools(self):
        # No holes (values 7 and 8), and five stones and five assist lines at most; six stones
        # are too many for the larger game's pool but not for this one's.
        cases = [
            ("a black hole", self.grid(self.a_set(self.TOP, "0 0 0 0 7 0 0 0 0\n")), False),
            ("six assist lines", self.grid(self.a_set(self.TOP, "6 6 6 6 6 6 0 0 0\n")), False),
            ("five of each", self.grid(self.a_set("4 4 4 4 4 1 1 1 1\n", "6 6 1 6 6 6 0 0 0\n")), True),
        ]
        for why, text, packs in cases:
            with self.subTest(why):
                self.write("gamedata/common/kpdata.dt.grid", text)
                if packs:
                    self.run_pack()
                    self.assertIn("gamedata/kpdata.dt", self.archive("en").namelist())
                else:
                    with self.assertRaises(pack.PackError):
                        self.run_pack()

    def test_the_repository_levels_pack(self):
        for name in ("kpdata2.dt.grid", "kpdata.dt.grid"):
            with self.subTest(name):
                path = os.path.join(support.DATA_DIR, "gamedata", "common", name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                levels = notegrid.parse(text, path)
                self.assertEqual(len(levels), 8)
                for k, sets in enumerate(levels):
                    self.assertTrue(3 <= len(sets) <= 5, k)
                notegrid.build(text, path)


class CannonPatternTest(PackFixture):
    """The cannon shooter's readable patterns become its binary pattern file; a file the game would
    refuse stops the pack."""

    TIMES = {"bubbleUpDuration": 7, "bubbleCreatDuration": 2, "balloonAppearDuration": 3,
             "balloonAppearPercent": 0.35, "balloonMaxUpDuration": 6, "balloonMinUpDuration": 4,
             "bubbleGapDuration": 0.6}

    def lists(self, keys=range(5), patterns=(("01110 11111 00000 00002",),)):
        return {"lists": [dict(self.TIMES, key=k, patterns=[list(p) for p in patterns]) for k in keys]}

    def test_patterns_pack_into_the_little_endian_layout(self):
        self.write("gamedata/common/cn_pattern.json", self.lists(keys=[3, 0, 1, 2, 4]))
        self.run_pack()
        names = self.archive("en").namelist()
        self.assertIn("gamedata/cn_pattern.bin", names)
        self.assertNotIn("gamedata/cn_pattern.json", names)
        data = self.archive("en").read("gamedata/cn_pattern.bin")
        self.assertEqual(struct.unpack_from("<i", data, 0), (5,))
        key, up, create, every, chance, most, least, gap, count = struct.unpack_from("<i7fi", data, 4)
        self.assertEqual((key, count), (3, 1))
        self.assertAlmostEqual(chance, 0.35, places=6)
        self.assertEqual((up, create, every, most, least), (7, 2, 3, 6, 4))
        self.assertAlmostEqual(gap, 0.6, places=6)
        self.assertEqual(struct.unpack_from("<i", data, 40), (1,))
        self.assertEqual(list(data[44:64]), [0, 1, 1, 1, 0, 1, 1, 1, 1, 1] + [0] * 9 + [2])
        self.assertEqual(len(data), 4 + 5 * (36 + 4 + 20))

    def test_files_the_game_would_refuse_stop_the_pack(self):
        cases = [
            ("a missing key", self.lists(keys=[0, 1, 2, 4])),
            ("a key twice", self.lists(keys=[0, 1, 2, 3, 4, 4])),
            ("an empty list", self.lists(patterns=())),
            ("an empty pattern", self.lists(patterns=((),))),
            ("an empty group", self.lists(patterns=(("00000 00000 00000 00000",),))),
            ("a short row", self.lists(patterns=(("0111 11111 00000 00000",),))),
            ("a time that is no number", {"lists": [dict(self.lists()["lists"][0], bubbleGapDuration="x")]}),
        ]
        for why, doc in cases:
            with self.subTest(why):
                self.write("gamedata/common/cn_pattern.json", doc)
                with self.assertRaises(pack.PackError):
                    self.run_pack()

    def test_the_repository_patterns_pack(self):
        with open(os.path.join(support.DATA_DIR, "gamedata", "common", "cn_pattern.json"), encoding="utf-8") as f:
            doc = json.load(f)
        lists = {entry["key"]: entry for entry in doc["lists"]}
        self.assertEqual(sorted(lists), [0, 1, 2, 3, 4])
        for key, entry in lists.items():
            self.assertTrue(2 <= len(entry["patterns"]) <= 3, key)
            for p in entry["patterns"]:
                self.assertTrue(6 <= len(p) <= 12, key)
            if key:
                self.assertLessEqual(entry["bubbleCreatDuration"], lists[0]["bubbleCreatDuration"])
                self.assertGreaterEqual(entry["bubbleUpDuration"], 5.5)
        cnpattern.build(json.dumps(doc))
