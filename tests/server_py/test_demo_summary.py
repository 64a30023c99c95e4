"""The demo summary's rounds, from a synthetic host log and server log (no round of the real
game reaches "gameover" yet), and the library's frame times the host measured."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import demo_summary  # noqa: E402

HOST = [
    {"t": 0, "ev": "englishcount", "counted": True, "language": "kr"},
    {"t": 0, "ev": "scene", "class": "cCiScene"},
    {"t": 3, "ev": "scene", "class": "cMainmenuScene"},
    {"t": 4, "ev": "http", "method": "POST", "url": "u", "tag": "startgame"},
    {"t": 4.2, "ev": "popup", "class": "cRequestingLayer", "tag": 99993, "texts": []},
    {"t": 4.5, "ev": "scene", "class": "cMoleScene"},
    # A visible sprite that showed no picture, once for its place.
    {"t": 5, "ev": "frameless", "scene": "cMoleScene", "path": "cMoleScene/result/mOk/Scale9Sprite"},
    # A bitmap-font label showing a character its font lacks.
    {"t": 5.5, "ev": "glyphless", "scene": "cMoleScene", "path": "cMoleScene/result/mPercent"},
    # English on a screen of another language: one text on two labels is one text, a second one.
    {"t": 6, "ev": "english", "scene": "cMoleScene", "path": "cMoleScene/result/mOk/label", "text": "OK"},
    {"t": 6, "ev": "english", "scene": "cMainmenuScene", "path": "main/okpopup/panel/mOk/label", "text": "OK"},
    {"t": 7, "ev": "english", "scene": "cMoleScene", "path": "cMoleScene/pause/title", "text": "PAUSE\nnow"},
    {"t": 10, "ev": "picture", "file": "u-mimi.png", "status": 200, "loaded": True},
    {"t": 11, "ev": "picture", "file": "u-bo.jpg", "status": 404, "loaded": False},
    {"t": 64.5, "ev": "popup", "class": "cPopupOk", "tag": 99990, "texts": ["Time up"]},
    {"t": 65.9, "ev": "tally", "game": 7, "shots": 40, "hits": 30},
    {"t": 66, "ev": "http", "method": "POST", "url": "u", "tag": "gameover"},
    {"t": 66.5, "ev": "popup", "class": "cGameResultLayer", "tag": 99990, "texts": ["12,300", "OK"]},
    {"t": 67, "ev": "popup", "class": "cLevelUpLayer", "tag": 99990, "texts": []},
    {"t": 70, "ev": "scene", "class": "cMainmenuScene"},
    {"t": 71, "ev": "popup", "class": "cPopupOk", "tag": 99990, "texts": ["not after the round"]},
    {"t": 72, "ev": "http", "method": "POST", "url": "u", "tag": "startgame"},
    {"t": 72.5, "ev": "scene", "class": "cBubbleScene"},
    {"t": 100, "ev": "http", "method": "POST", "url": "u", "tag": "gameover"},
]
# frames.log beside host.log: the library's frame times, which a seeded run does not replay. "ms" is
# the frame thread's CPU time, "wall_ms" its wall time (the main menu's span is from a log without it).
FRAMES = [
    {"t": 72.5, "ev": "sceneframes", "scene": "cMainmenuScene", "from": 70, "count": 150,
     "entry": {"t": 70, "ms": 9.0, "scene": "cMainmenuScene", "what": "scene cMainmenuScene"},
     "play": {"t": 71, "ms": 2.5, "scene": "cMainmenuScene", "what": "popup cPopupOk"}},
    # The round's scene's span, written when the session ends: it matches the round by its start.
    {"t": 101, "ev": "sceneframes", "scene": "cBubbleScene", "from": 72.5, "count": 1710,
     "entry": {"t": 72.4833, "ms": 12.25, "wall_ms": 13.5, "scene": "cMainmenuScene", "what": "request startgame"},
     "play": {"t": 90, "ms": 1.5, "wall_ms": 6.0, "scene": "cBubbleScene", "what": "play"}},
    {"t": 101, "ev": "frametimes", "count": 6060, "clock": "thread cpu", "median_us": 20, "p99_us": 900,
     "wall_median_us": 31, "wall_p99_us": 2400,
     "worst": [{"t": 72.4833, "ms": 12.25, "wall_ms": 13.5, "scene": "cMainmenuScene", "what": "request startgame"},
               {"t": 70, "ms": 9.0, "wall_ms": 9.25, "scene": "cMainmenuScene", "what": "scene cMainmenuScene"}],
     # A preempted frame: long in wall time, short in CPU time.
     "worst_wall": [{"t": 72.4833, "ms": 12.25, "wall_ms": 13.5, "scene": "cMainmenuScene", "what": "request startgame"},
                    {"t": 90, "ms": 1.5, "wall_ms": 6.0, "scene": "cBubbleScene", "what": "play"}]},
]
SERVER = [
    {"cmd": "startgame", "params": {"game": 7}, "result": 0},
    {"cmd": "gameover", "params": {"game": 7, "score": 12300, "gamekey": "k"}, "result": 0},
    {"cmd": "startgame", "params": {"game": 12}, "result": 0},
    {"cmd": "gameover", "params": {"game": 12, "score": 0}, "result": 97},
]


class RoundsTest(unittest.TestCase):
    def test_each_gameover_is_a_round_with_its_scene_time_score_and_popups(self):
        found = demo_summary.rounds(HOST, SERVER, FRAMES)
        self.assertEqual(len(found), 2)
        first, second = found
        self.assertEqual((first["game"], first["scene"], first["score"], first["outcome"]),
                         (7, "cMoleScene", 12300, "ok"))
        self.assertAlmostEqual(first["seconds"], 61.5)
        self.assertEqual(first["popups"], ["cGameResultLayer: 12,300", "cLevelUpLayer"])
        self.assertEqual((second["game"], second["scene"], second["outcome"]), (12, "cBubbleScene", "result 97"))
        self.assertAlmostEqual(second["seconds"], 27.5)
        # A tally belongs to the "gameover" after it; a round without one has no share.
        self.assertEqual(demo_summary.share(first), "30/40 (75%)")
        self.assertEqual(demo_summary.share(second), "-")
        self.assertEqual(demo_summary.share({"shots": 0, "hits": 0}), "0/0")
        # The worst frames are those of the round's own scene, not of the lobby before it; a round whose
        # scene logged none has none.
        self.assertEqual(demo_summary.frame_text(second["entry"]), "12.250ms (wall 13.500ms) at 72.48s")
        self.assertEqual(demo_summary.frame_text(second["play"]), "1.500ms (wall 6.000ms) at 90.00s")
        self.assertEqual((first["entry"], first["play"]), (None, None))
        for frame, text in ((None, "-"), ({"t": 3}, "-"), ({"t": 3, "ms": True}, "-"),
                            ({"t": 3, "ms": 2.5}, "2.500ms at 3.00s"),
                            ({"t": 3, "ms": 2.5, "wall_ms": "x"}, "2.500ms at 3.00s")):
            self.assertEqual(demo_summary.frame_text(frame), text, frame)

    def test_without_a_server_log_or_a_round(self):
        found = demo_summary.rounds(HOST, [])
        self.assertEqual([r["game"] for r in found], ["?", "?"])
        self.assertEqual(found[0]["outcome"], "no reply")
        self.assertEqual(demo_summary.rounds(HOST[:4], SERVER), [])

    def test_the_printed_summary_and_the_table(self):
        with tempfile.TemporaryDirectory() as d:
            host, server = os.path.join(d, "host.log"), os.path.join(d, "server.log")
            frames = os.path.join(d, "frames.log")
            for path, rows in ((host, HOST), (server, SERVER), (frames, FRAMES)):
                with open(path, "w") as f:
                    f.write("".join(json.dumps(r) + "\n" for r in rows))
            tool = os.path.join(ROOT, "tools", "demo_summary.py")
            text = subprocess.run([sys.executable, tool, host, "--server-log", server], check=True,
                                  capture_output=True, text=True).stdout
            self.assertIn('game 7 in cMoleScene: score 12300 sent in "gameover" after 61.50s', text)
            self.assertIn("then cGameResultLayer: 12,300", text)
            self.assertIn("shots or taps that scored or reached the board: 30/40 (75%)", text)
            self.assertIn("Picture downloads: 2, failed: 1 (u-bo.jpg status 404)", text)
            self.assertIn("Visible sprites without a picture: 1\n"
                          "     5.00s  cMoleScene/result/mOk/Scale9Sprite\n"
                          "Visible bitmap-font labels with a character their font lacks: 1\n"
                          "     5.50s  cMoleScene/result/mPercent\n", text)
            self.assertIn("English texts on screen: 2\n"
                          '  "OK"  on cMoleScene cMoleScene/result/mOk/label; cMainmenuScene main/okpopup/panel/mOk/label\n'
                          '  "PAUSE\\nnow"  on cMoleScene cMoleScene/pause/title\n', text)
            self.assertIn("Library frame times (thread cpu): 6060 frames, median 20 us, p99 900 us "
                          "(wall: median 31 us, p99 2400 us); worst:\n"
                          "    72.48s    12.250ms  wall   13.500ms  cMainmenuScene: request startgame\n"
                          "    70.00s     9.000ms  wall    9.250ms  cMainmenuScene: scene cMainmenuScene\n"
                          "  worst by wall time:\n"
                          "    72.48s  wall   13.500ms  cpu   12.250ms  cMainmenuScene: request startgame\n"
                          "    90.00s  wall    6.000ms  cpu    1.500ms  cBubbleScene: play\n", text)
            self.assertIn("worst entry frame: 12.250ms (wall 13.500ms) at 72.48s (request startgame)", text)
            table = subprocess.run([sys.executable, tool, host, "--server-log", server, "--rounds-table"],
                                   check=True, capture_output=True, text=True).stdout
            self.assertEqual(table, "7\t12300\t30/40 (75%)\t1/2\t1\t2\t-\t-\tok\n"
                                    "12\t0\t-\t1/2\t1\t2\t1.500ms (wall 6.000ms) at 90.00s\t12.250ms (wall 13.500ms) at 72.48s\tresult 97\n")

    def test_a_session_the_host_did_not_count_says_so_and_never_zero(self):
        tool = os.path.join(ROOT, "tools", "demo_summary.py")
        rest = [e for e in HOST if e["ev"] not in ("englishcount", "english")]
        # (what, the host's word, the summary's line, the table's column)
        for what, word, line, column in (
                ("an English session", [{"t": 0, "ev": "englishcount", "counted": False, "why": "the session is in English"}],
                 "English texts on screen: not counted (the session is in English)\n", "not counted"),
                ("a log without the host's word", [], "English texts on screen: not counted (the host did not count them)\n",
                 "not counted"),
                ("a counted session that showed no English", [{"t": 0, "ev": "englishcount", "counted": True, "language": "tr"}],
                 "English texts on screen: 0\n", "0")):
            with self.subTest(what), tempfile.TemporaryDirectory() as d:
                host = os.path.join(d, "host.log")
                with open(host, "w") as f:
                    f.write("".join(json.dumps(r) + "\n" for r in word + rest))
                text = subprocess.run([sys.executable, tool, host], check=True, capture_output=True, text=True).stdout
                self.assertIn(line, text)
                table = subprocess.run([sys.executable, tool, host, "--rounds-table"], check=True,
                                       capture_output=True, text=True).stdout
                self.assertEqual(table.split("\n")[0].split("\t")[5], column)

    def test_the_library_lines_of_what_the_resources_lack_are_counted_by_kind(self):
        with tempfile.TemporaryDirectory() as d:
            host, out = os.path.join(d, "host.log"), os.path.join(d, "host.out")
            with open(host, "w") as f:
                f.write("".join(json.dumps(r) + "\n" for r in HOST))
            with open(out, "w") as f:
                f.write("[missing] frame a.png (in lb_ccb/x.ccbi)\n"
                        "[missing] frame a.png (in lb_ccb/x.ccbi)\n"
                        "[missing] file sound/E_POPUP.ogg\n"
                        "[missing] timeline idle (in node \"pc\")\n"
                        "[missing] loader cX (in game_ccb/y.ccbi, built as Sprite)\n"
                        "[missing] file bg/z.jpg\n"
                        "[missing] glyph U+0025 \"%\" (in fonts/lb_number.fnt)\n"
                        "[text] format mismatch UI 554 \"Rank %s\" given (int)\n"
                        "other line\n")
            counts, sounds, distinct = demo_summary.missing_lines(out)
            self.assertEqual((counts["missing files"], counts["missing sprite frames"], counts["missing timelines"],
                              counts["classes without a loader"], sounds), (1, 2, 1, 1, 1))
            self.assertEqual((counts["empty texts"], counts["texts whose conversions do not match their arguments"]),
                             (0, 1))
            self.assertEqual(counts["characters missing from bitmap fonts"], 1)
            self.assertEqual(len(distinct), 6)
            tool = os.path.join(ROOT, "tools", "demo_summary.py")
            text = subprocess.run([sys.executable, tool, host, "--jvm-output", out], check=True,
                                  capture_output=True, text=True).stdout
            self.assertIn("Missing from the resources: 7 line(s) (missing files 1, missing sprite frames 2, "
                          "missing timelines 1, classes without a loader 1, characters missing from bitmap fonts 1, "
                          "empty texts 0, texts whose conversions "
                          "do not match their arguments 1); sound files (not shipped) 1", text)
            self.assertIn("  [missing] file bg/z.jpg", text)


if __name__ == "__main__":
    unittest.main()
