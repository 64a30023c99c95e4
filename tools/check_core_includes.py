#!/usr/bin/env python3
"""Fails when a file of Classes/core/ includes a header of a game's folder.

The core starts the library and speaks to the server and the Java side; the games sit on top of
it and define their own process-wide instances, so nothing of the core may depend on one.
"""
import argparse
import pathlib
import re
import sys

# Classes/ folders that are not games; every other folder (and everything under games/) is one.
NOT_GAMES = {"core", "data", "popup", "lobby", "tutorial", "layer", "GameUI", "pet", "careSystem",
             "champion", "every-ranking", "rouletteGacha", "gacha-shop", "regional_competition",
             "Keypad"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"(?:Classes/)?([^/"]+)/')


def offending(root):
    classes = root / "Classes"
    games = {p.name for p in classes.iterdir() if p.is_dir() and p.name not in NOT_GAMES}
    for path in sorted((classes / "core").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if m and m.group(1) in games:
                yield f"{path.relative_to(root)}:{n}: {line.strip()}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=".")
    bad = list(offending(pathlib.Path(ap.parse_args().root)))
    for line in bad:
        print(line)
    print(f"core includes of game headers: {len(bad)}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
