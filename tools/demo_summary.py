#!/usr/bin/env python3
"""Prints a readable summary of a host session log (and of the server's request log)."""
import argparse
import collections
import json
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


def counted(items):
    c = collections.Counter(items)
    return ", ".join(f"{k} x{n}" if n > 1 else k for k, n in c.items())


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("host_log")
    ap.add_argument("--server-log")
    args = ap.parse_args()
    events = read_lines(args.host_log)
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

    if args.server_log:
        reqs = read_lines(args.server_log)
        print(f"Server: {len(reqs)} requests logged")
        for r in reqs[:20]:
            what = r.get("cmd") or r.get("path")
            print(f"  {r.get('method', '')} {what} -> {r.get('status')}".replace("  ", " ", 1))
        if len(reqs) > 20:
            print(f"  ... and {len(reqs) - 20} more")
    return 0


if __name__ == "__main__":
    sys.exit(main())
