#!/usr/bin/env python3
"""Prints a readable summary of a host session log (and of the server's request log).

Rounds are read from the logs as soon as the game sends them: a round runs from the first scene
after a "startgame" request to its "gameover" request; the server's log gives the game type, the
score sent and the result, the host's log the scene, the virtual time and the popups after it.
--rounds-table prints only one tab-separated line per round: game, score, the share of the
round's shots or taps that scored or reached the board (from the round's "tally" event), the
session's failed and all picture downloads, the session's visible sprites without a picture, the
session's distinct English texts on screen ("not counted" when the host did not count), the round's worst play frame and worst entry frame (the library's milliseconds and the virtual time),
outcome.
The summary prints the library's frame times the host measured (--frames-log, by default the
"frames.log" beside the host log), each as the frame thread's CPU time with its wall time beside:
the median, the 99th percentile, the session's worst frames by CPU and by wall time with their
scene and what the frame did ("frametimes" event), and each round's worst entry and play frame by
CPU (the "sceneframes" event of the round's scene). Budgets are judged on CPU time: on a busy
machine most of a frame's wall time is other processes.
The summary counts the profile picture downloads and those that failed ("picture" events).
--jvm-output names the JVM's output (the library's log lines): its lines of what the resources
lack are counted by kind; sound files, which do not ship, are counted apart.
The summary counts the places of visible sprites that showed no picture (art that draws nothing:
the host's "frameless" events, one a place and session) and names them, and so the visible
bitmap-font labels with a character their font lacks (a text that draws blank there: the
"glyphless" events).
It counts the distinct texts the screens showed that a reader of the session's language reads as
English (the host's "english" events, one a label, text and scene) and names each with the screens
and labels it was on; --rounds-table gives their count after the sprites without a picture. A
session the host did not count (its "englishcount" event says why: an English session, no list of
texts...; a log without one was not counted either) says "not counted", never a count of 0.
"""
import argparse
import collections
import json
import os
import sys


def read_lines(path):
    out = []
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if not line:
                    continue
                try:
                    out.append(json.loads(line))
                except ValueError:
                    out.append({"ev": "unreadable", "text": line})
    except OSError as e:
        print(f"demo_summary: {e}", file=sys.stderr)
    return out


# The library's lines of what the resources lack, one prefix each (Classes and engine write them).
MISSING_LINES = [
    ("[missing] file ", "missing files"),
    ("[missing] frame ", "missing sprite frames"),
    ("[missing] timeline ", "missing timelines"),
    ("[missing] loader ", "classes without a loader"),
    ("[missing] glyph ", "characters missing from bitmap fonts"),
    ("[text] empty ", "empty texts"),
    ("[text] format mismatch ", "texts whose conversions do not match their arguments"),
]
# Sound files do not ship with the resources: their look-ups are counted apart.
SOUND_LINES = ("[missing] file sound/", "[missing] file sound_line/")


def missing_lines(path):
    """(counts by kind, sound count, the distinct lines in order) of the JVM output file."""
    counts = collections.Counter()
    sounds = 0
    distinct = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                if line.startswith(SOUND_LINES):
                    sounds += 1
                    continue
                for prefix, kind in MISSING_LINES:
                    if line.startswith(prefix):
                        counts[kind] += 1
                        if line not in distinct:
                            distinct.append(line)
                        break
    except OSError as e:
        print(f"demo_summary: {e}", file=sys.stderr)
    return counts, sounds, distinct


def print_missing(path):
    counts, sounds, distinct = missing_lines(path)
    total = sum(counts.values())
    kinds = ", ".join(f"{kind} {counts[kind]}" for _, kind in MISSING_LINES)
    print(f"Missing from the resources: {total} line(s) ({kinds}); sound files (not shipped) {sounds}")
    for line in distinct[:20]:
        print(f"  {line}")
    if len(distinct) > 20:
        print(f"  ... and {len(distinct) - 20} more")


def print_places(title, found):
    """A count of the host's places of one kind (each a "t" and a "path"), the first 20 named."""
    print(f"{title}: {len(found)}")
    for e in found[:20]:
        print(f"  {e.get('t', 0):7.2f}s  {e.get('path')}")
    if len(found) > 20:
        print(f"  ... and {len(found) - 20} more")


def english_on_screen(events):
    """{text: [(scene, label path), ...]} of the host's "english" events, in order of first sight;
    None when the host did not count (its "englishcount" event says so, or there is none)."""
    counted = [e for e in events if e.get("ev") == "englishcount"]
    if not counted or counted[-1].get("counted") is not True:
        return None
    found = {}
    for e in events:
        if e.get("ev") == "english":
            found.setdefault(e.get("text"), []).append((e.get("scene"), e.get("path")))
    return found


def english_count(events):
    """The count for a line of the table: the number of texts, or "not counted"."""
    found = english_on_screen(events)
    return "not counted" if found is None else str(len(found))


def not_counted_why(events):
    counted = [e for e in events if e.get("ev") == "englishcount"]
    why = counted[-1].get("why") if counted else None
    return why if isinstance(why, str) and why else "the host did not count them"


def print_english(found, events=()):
    if found is None:
        print(f"English texts on screen: not counted ({not_counted_why(events)})")
        return
    print(f"English texts on screen: {len(found)}")
    for n, (text, places) in enumerate(found.items()):
        if n == 20:
            print(f"  ... and {len(found) - 20} more (\"english\" events of the host log)")
            break
        where = "; ".join(f"{scene} {path}" for scene, path in places[:3])
        more = f" and {len(places) - 3} more" if len(places) > 3 else ""
        print(f"  {json.dumps(text, ensure_ascii=False)}  on {where}{more}")


def counted(items):
    c = collections.Counter(items)
    return ", ".join(f"{k} x{n}" if n > 1 else k for k, n in c.items())


def rounds(events, server, frames=()):
    """The rounds of a session, oldest first: dicts with game, scene, score, seconds, popups,
    outcome. Host events are matched with the server's "gameover" entries in order."""
    overs = [r for r in server if r.get("cmd") == "gameover"]
    starts = [r for r in server if r.get("cmd") == "startgame"]
    out = []
    scene = None          # the running scene's class
    round_start = None    # when the round's scene took over
    started = False       # a "startgame" went out and no scene has followed yet
    current = None        # the last round, collecting its popups until the next scene
    tally = None          # the round's tally, logged just before its "gameover"
    for e in events:
        ev = e.get("ev")
        if ev == "tally":
            tally = e
        elif ev == "scene":
            scene = e.get("class")
            current = None
            if started:
                round_start, started = e.get("t", 0), False
        elif ev == "http" and e.get("tag") == "startgame":
            started, round_start = True, None
        elif ev == "http" and e.get("tag") == "gameover":
            i = len(out)
            over = overs[i] if i < len(overs) else {}
            params = over.get("params") or {}
            start_params = (starts[i].get("params") or {}) if i < len(starts) else {}
            result = over.get("result")
            t = e.get("t", 0)
            current = {
                "game": params.get("game", start_params.get("game", "?")),
                "scene": scene or "?",
                "score": params.get("score", "?"),
                "seconds": t - round_start if round_start is not None else None,
                "popups": [],
                "outcome": ("no reply" if not over else "ok" if result == 0 else f"result {result}"),
                "shots": tally.get("shots") if tally else None,
                "hits": tally.get("hits") if tally else None,
            }
            current["start"] = round_start
            out.append(current)
            round_start, tally = None, None
        elif ev == "popup" and current is not None and e.get("class") != "cRequestingLayer":
            current["popups"].append(e.get("class") + (f": {e['texts'][0]}" if e.get("texts") else ""))
    # A scene's frame times are logged when the next scene takes over (or the session ends).
    spans = [e for e in frames if e.get("ev") == "sceneframes"]
    for r in out:
        span = next((s for s in spans if r["start"] is not None and abs(s.get("from", -1) - r["start"]) < 1e-6), {})
        r["entry"], r["play"] = span.get("entry"), span.get("play")
    return out


def number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def frame_text(f):
    """A measured frame as "1.234ms (wall 2.500ms) at 66.50s" (CPU first), "1.234ms at 66.50s" from
    a log without wall time, or "-" when there is none."""
    if not isinstance(f, dict) or not number(f.get("ms")):
        return "-"
    wall = f" (wall {f['wall_ms']:.3f}ms)" if number(f.get("wall_ms")) else ""
    return f"{f['ms']:.3f}ms{wall} at {f.get('t', 0):.2f}s"


def counts_text(f):
    """The frame thread's page faults and times put on a core over the frame, where logged."""
    parts = []
    if number(f.get("faults")):
        parts.append(f"{f['faults']} faults")
    if number(f.get("on_core")):
        parts.append(f"on core {f['on_core']}x")
    return f"  ({', '.join(parts)})" if parts else ""


def print_frame_times(frames):
    found = [e for e in frames if e.get("ev") == "frametimes"]
    if not found:
        print("Library frame times: not measured")
        return
    e = found[-1]
    wall = (f" (wall: median {e.get('wall_median_us', 0)} us, p99 {e.get('wall_p99_us', 0)} us)"
            if "wall_median_us" in e else "")
    clock = f" ({e['clock']})" if isinstance(e.get("clock"), str) else ""
    print(f"Library frame times{clock}: {e.get('count', 0)} frames, median {e.get('median_us', 0)} us, "
          f"p99 {e.get('p99_us', 0)} us{wall}; worst:")
    for f in e.get("worst") or []:
        wall_ms = f"  wall {f['wall_ms']:8.3f}ms" if number(f.get("wall_ms")) else ""
        print(f"  {f.get('t', 0):7.2f}s  {f.get('ms', 0):8.3f}ms{wall_ms}{counts_text(f)}  {f.get('scene')}: {f.get('what')}")
    if e.get("worst_wall"):
        print("  worst by wall time:")
        for f in e["worst_wall"]:
            print(f"  {f.get('t', 0):7.2f}s  wall {f.get('wall_ms', 0):8.3f}ms  cpu {f.get('ms', 0):8.3f}ms  "
                  f"{f.get('scene')}: {f.get('what')}")


def share(r):
    """The share of the round's shots or taps that scored or reached the board, as "H/S (P%)"."""
    shots, hits = r.get("shots"), r.get("hits")
    if not isinstance(shots, int) or not isinstance(hits, int):
        return "-"
    if shots == 0:
        return "0/0"
    return f"{hits}/{shots} ({100 * hits // shots}%)"


def print_rounds(found):
    print("Rounds:" + ("" if found else " none"))
    for r in found:
        secs = f"{r['seconds']:.2f}s" if r["seconds"] is not None else "?"
        print(f"  game {r['game']} in {r['scene']}: score {r['score']} sent in \"gameover\" after {secs} "
              f"of virtual time ({r['outcome']}); shots or taps that scored or reached the board: {share(r)}")
        for p in r["popups"]:
            print(f"      then {p}")
        for kind in ("entry", "play"):
            f = r.get(kind)
            if isinstance(f, dict):
                print(f"      worst {kind} frame: {frame_text(f)} ({f.get('what')})")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("host_log")
    ap.add_argument("--server-log")
    ap.add_argument("--rounds-table", action="store_true")
    ap.add_argument("--jvm-output")
    ap.add_argument("--frames-log")
    args = ap.parse_args()
    events = read_lines(args.host_log)
    server = read_lines(args.server_log) if args.server_log else []
    frames_log = args.frames_log or os.path.join(os.path.dirname(args.host_log), "frames.log")
    frame_times = read_lines(frames_log) if args.frames_log or os.path.exists(frames_log) else []
    if args.rounds_table:
        pictures = [e for e in events if e.get("ev") == "picture"]
        failed = sum(1 for e in pictures if not e.get("loaded"))
        frameless = sum(1 for e in events if e.get("ev") == "frameless")
        english = english_count(events)
        for r in rounds(events, server, frame_times):
            print(f"{r['game']}\t{r['score']}\t{share(r)}\t{failed}/{len(pictures)}\t{frameless}\t{english}\t"
                  f"{frame_text(r.get('play'))}\t{frame_text(r.get('entry'))}\t{r['outcome']}")
        return 0
    by = collections.defaultdict(list)
    for e in events:
        by[e.get("ev")].append(e)

    host = by["host"][0] if by["host"] else {}
    frames = by["frames"][-1] if by["frames"] else {}
    print(f"Session: {frames.get('t', 0):.2f} virtual seconds, {frames.get('count', 0)} frames, "
          f"frame {host.get('size', '?')}")

    for e in by["launch"]:
        folder = e.get("resourceFolder") or "(none)"
        print(f"Launch: frame {e.get('frame')}, design {e.get('design')} shown whole, resource folder {folder}, "
              f"frame interval {e.get('interval', 0):.6f} s")
    if by["glrestore"]:
        print(f"GL context re-created {len(by['glrestore'])} time(s): state restored, no new launch")

    print("Scenes reached:")
    for e in by["scene"] or [{"class": "(none)", "t": 0}]:
        print(f"  {e.get('t', 0):7.2f}s  {e.get('class')}")

    print("Popups shown:" + ("" if by["popup"] else " none"))
    for e in by["popup"]:
        texts = " | ".join(e.get("texts", []))
        print(f"  {e.get('t', 0):7.2f}s  {e.get('class')} (tag {e.get('tag')}) {texts}")

    print("Requests sent:" + ("" if by["http"] else " none"))
    for e in by["http"]:
        print(f"  {e.get('t', 0):7.2f}s  {e.get('method')} {e.get('url')}  tag {e.get('tag')}")

    java = [e.get("method") for e in by["java"]]
    print("Java calls from the library: " + (counted(java) if java else "none"))
    natives = [e.get("method") for e in by["native"]]
    print("Entry points called by the host: " + (counted(natives) if natives else "none"))
    if by["unbound"]:
        print("Entry points the library does not have yet: " + counted(e.get("method") for e in by["unbound"]))
    for e in by["seed"]:
        print("Random seed: " + (f"{e.get('seed')} (pinned)" if e.get("pinned") else "the device clock's"))
    sounds = [f"{e.get('kind')} {e.get('path')}" for e in by["sound"]]
    print("Sounds: " + (counted(sounds) if sounds else "none"))
    if by["box"]:
        print("Message boxes:")
        for e in by["box"]:
            print(f"  {e.get('t', 0):7.2f}s  [{e.get('title')}] {e.get('text')}")
    steps = by["step"]
    if steps or by["script"]:
        if by["script"]:
            err = by["script"][-1]
            print(f"Script: {len(steps)} steps started; failed at step {err.get('step')}: {err.get('error')}")
        else:
            print(f"Script: {len(steps)} steps, all done")
    if by["end"]:
        print(f"The director ended at {by['end'][0].get('t', 0):.2f}s")
    print_frame_times(frame_times)
    print_rounds(rounds(events, server, frame_times))
    pictures = by["picture"]
    failed = [e for e in pictures if not e.get("loaded")]
    print(f"Picture downloads: {len(pictures)}, failed: {len(failed)}"
          + (" (" + counted(f"{e.get('file')} status {e.get('status')}" for e in failed) + ")" if failed else ""))
    print_places("Visible sprites without a picture", by["frameless"])
    print_places("Visible bitmap-font labels with a character their font lacks", by["glyphless"])
    print_english(english_on_screen(events), events)
    if args.jvm_output:
        print_missing(args.jvm_output)

    if args.server_log:
        reqs = server
        print(f"Server: {len(reqs)} requests logged")
        for r in reqs[:20]:
            what = r.get("cmd") or r.get("path")
            result = f", result {r['result']}" if r.get("result") is not None else ""
            fault = f" (fault: {r['fault']})" if r.get("fault") else ""
            print(f"  {r.get('method', '')} {what} -> {r.get('status')}{result}{fault}".replace("  ", " ", 1))
        if len(reqs) > 20:
            print(f"  ... and {len(reqs) - 20} more")
    return 0


if __name__ == "__main__":
    sys.exit(main())
