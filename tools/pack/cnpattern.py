"""Cannon shooter patterns: a readable JSON source packed into the client's binary pattern file.

Source "cn_pattern.json" (becomes the archive member "cn_pattern.bin"):

    {"lists": [
      {"key": 0, "label": "base",
       "bubbleUpDuration": 7, "bubbleCreatDuration": 2, "balloonAppearDuration": 3,
       "balloonAppearPercent": 0.35, "balloonMaxUpDuration": 6, "balloonMinUpDuration": 4,
       "bubbleGapDuration": 0.6,
       "patterns": [["01110 11111 00000 00000", ...], ...]},
      ...]}

A group is four rows of five cell digits, top row first: 0 empty, 1 a cat bubble, 2 to 9 a bomb.
Keys 0 base, 1 to 3 the fever levels, 4 the final seconds; every key once, every list with at
least one pattern of at least one group, and no group without a cell (the client refuses such
a file and the round does not start).

Binary (little-endian, no header): the list count, then per list its key (int32), the seven
times (float32, in the order above) and the pattern count (int32), then per pattern its group
count (int32) and 20 bytes per group.
"""

import json
import struct

KEYS = range(5)
FIELDS = ("bubbleUpDuration", "bubbleCreatDuration", "balloonAppearDuration", "balloonAppearPercent",
          "balloonMaxUpDuration", "balloonMinUpDuration", "bubbleGapDuration")


class PatternError(Exception):
    pass


def group_cells(text, where):
    rows = text.split()
    if len(rows) != 4 or any(len(r) != 5 or not r.isdigit() for r in rows):
        raise PatternError("%s: a group is four rows of five digits: %r" % (where, text))
    cells = [int(c) for r in rows for c in r]
    if not any(cells):
        raise PatternError("%s: a group without a cell" % where)
    return cells


def build(text, where="cn_pattern.json"):
    """The binary pattern file of a source."""
    try:
        doc = json.loads(text)
    except ValueError as e:
        raise PatternError("%s: %s" % (where, e)) from None
    lists = doc.get("lists") if isinstance(doc, dict) else None
    if not isinstance(lists, list):
        raise PatternError("%s: no \"lists\" array" % where)
    seen = set()
    out = [struct.pack("<i", len(lists))]
    for n, entry in enumerate(lists):
        at = "%s list %d" % (where, n)
        key = entry.get("key") if isinstance(entry, dict) else None
        if key not in KEYS or isinstance(key, bool):
            raise PatternError("%s: key must be 0 to 4" % at)
        if key in seen:
            raise PatternError("%s: key %d twice" % (at, key))
        seen.add(key)
        times = []
        for f in FIELDS:
            v = entry.get(f)
            if not isinstance(v, (int, float)) or isinstance(v, bool):
                raise PatternError("%s: %s must be a number" % (at, f))
            times.append(float(v))
        patterns = entry.get("patterns")
        if not isinstance(patterns, list) or not patterns:
            raise PatternError("%s: no patterns" % at)
        out.append(struct.pack("<i7fi", key, *times, len(patterns)))
        for p, groups in enumerate(patterns):
            if not isinstance(groups, list) or not groups:
                raise PatternError("%s pattern %d: no groups" % (at, p))
            out.append(struct.pack("<i", len(groups)))
            for g, text_ in enumerate(groups):
                if not isinstance(text_, str):
                    raise PatternError("%s pattern %d group %d: not a text" % (at, p, g))
                out.append(bytes(group_cells(text_, "%s pattern %d group %d" % (at, p, g))))
    missing = [k for k in KEYS if k not in seen]
    if missing:
        raise PatternError("%s: no list for key %s" % (where, ", ".join(map(str, missing))))
    return b"".join(out)
