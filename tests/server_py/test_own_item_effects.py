"""The round table's own-item effects against the games' code: item 400 must grant, in each game,
the effect that game's code reads as its own item, or the player pays for an item that does
nothing but the table's default.

The game of each type is found through the lobby's scene table (Classes/lobby/cMainmenuGameStart.cpp),
its folder through the header that declares the scene class; the effects a folder reads are the
arguments of its getItemEffect calls and of the pattern frame's gameItem rule, resolved from the
folder's own constants. Effects the account itself turns into time, shields, a start bonus or a
free tournament entry are every game's and not an own item."""

import json
import os
import re
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CLASSES = os.path.join(ROOT, "Classes")

# cAccount::getExtendTime, getStartZunk, getShieldCount and the tournament's free entry.
SHARED_EFFECTS = {2, 5, 31, 52, 55, 61, 4, 7, 49, 3, 6, 38}

READ = re.compile(r"getItemEffect\(\s*([^()]*?)\s*\)")
RULE = re.compile(r"\bgameItem\s*=\s*([\w:]+)\s*;")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def sources(folder):
    for name in sorted(os.listdir(folder)):
        if name.endswith((".cpp", ".h")):
            yield name, read(os.path.join(folder, name))


def scene_classes():
    """The scene class of each game type 1-40 (None where the table has no scene)."""
    text = read(os.path.join(CLASSES, "lobby", "cMainmenuGameStart.cpp"))
    body = re.search(r"kScenes\[40\]\s*=\s*\{(.*?)\};", text, re.S).group(1)
    entries = re.findall(r"makeScene<(\w+)>|(nullptr)", body)
    return {n + 1: (cls or None) for n, (cls, _) in enumerate(entries)}


def class_folders():
    declared = {}
    for folder, _, files in os.walk(CLASSES):
        for name in files:
            if name.endswith(".h"):
                for cls in re.findall(r"^class\s+(\w+)\b[^;]*?\{", read(os.path.join(folder, name)), re.M):
                    declared.setdefault(cls, folder)
    return declared


def own_effects(folder):
    """The effect codes the folder's code reads, less the shared ones; raises on a read whose
    code cannot be resolved here (a new kind of read this check must learn)."""
    files = list(sources(folder))
    constants = {}
    for _, text in files:
        for name, value in re.findall(r"\b(k\w+)\s*=\s*(\d+)\b", text):
            constants.setdefault(name, int(value))
    found = set()
    for name, text in files:
        for arg in READ.findall(text) + RULE.findall(text):
            last = arg.split("::")[-1]
            if last.isdigit():
                found.add(int(last))
            elif last in constants:
                found.add(constants[last])
            else:
                raise AssertionError("%s: getItemEffect(%s) cannot be resolved" % (os.path.join(folder, name), arg))
    return found - SHARED_EFFECTS


class OwnItemEffectsTest(unittest.TestCase):
    def test_every_game_with_a_scene_is_granted_exactly_the_effect_its_code_reads(self):
        table = json.loads(read(os.path.join(ROOT, "data", "server", "round.json")))["own_item_effects"]
        folders = class_folders()
        scenes = scene_classes()
        self.assertEqual(len(scenes), 40)
        for game, cls in sorted(scenes.items()):
            with self.subTest(game=game, scene=cls):
                if cls is None:
                    self.assertNotIn(str(game), table, "a game with no scene has no own item to grant")
                    continue
                self.assertIn(cls, folders)
                wanted = sorted(own_effects(folders[cls]))
                if wanted:
                    self.assertEqual(sorted(table.get(str(game), [])), wanted)
                else:
                    self.assertNotIn(str(game), table, "the game's code reads no own effect")

    def test_the_reads_the_issue_names_resolve_to_their_effects(self):
        # A guard on the check itself: a few folders whose effect is known.
        folders = class_folders()
        for cls, effect in (("LPGameScene", 35), ("ZM2GameScene", 25), ("DVScene", 37),
                            ("BKScene", 48), ("cmGameScene", 11), ("KP2HelloWorldScene", 9)):
            with self.subTest(scene=cls):
                self.assertEqual(own_effects(folders[cls]), {effect})


if __name__ == "__main__":
    unittest.main()
