"""The item screen's rotating tips: each of the three hint labels of "lb_ccb/readyforgame.ccbi"
shows a tip whose kr, jp, tr and cn texts the caption file gives, so every language's patch can
carry them."""

import json
import os
import unittest

import support

LANGS = ["kr", "jp", "tr", "cn"]


def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


class ReadyForGameHintsTest(unittest.TestCase):
    def test_every_hint_label_shows_a_tip_translated_into_every_language(self):
        with open(os.path.join(support.ROOT, "Resources", "lb_ccb", "readyforgame.ccbi"), encoding="utf-8") as f:
            scene = json.load(f)
        with open(os.path.join(support.DATA_DIR, "patch", "captions", "readyforgame_hints.json"), encoding="utf-8") as f:
            captions = {c["en"]: c for c in json.load(f)["captions"]}
        hints = {n["name"]: n.get("text", "") for n in nodes(scene["root"]) if n.get("name") in ("mUseItemText1", "mUseItemText2", "mUseItemText3")}
        self.assertEqual(len(hints), 3)
        self.assertEqual(len(set(hints.values())), 3, "three different tips")
        for name, text in hints.items():
            with self.subTest(hint=name):
                self.assertNotRegex(text.lower(), r"^hint \d$", "a placeholder")
                self.assertIn(text, captions)
                for lang in LANGS:
                    self.assertTrue(captions[text].get(lang, "").strip(), lang)
                    self.assertNotEqual(captions[text][lang], text, lang)
        self.assertEqual(sorted(captions), sorted(hints.values()), "no caption without its label")


if __name__ == "__main__":
    unittest.main()
