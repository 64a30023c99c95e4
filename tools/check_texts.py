#!/usr/bin/env python3
"""Finds every text id the code asks the string tables for and checks that each one has content.

The code names texts as VUMPString::Get(n), Format(n, ...), GetPetString(n), FormatPet(n, ...)
and the like. n is a literal, a named constant (resolved from the file, its header or, when the
name is unique, any source), a choice between two of them, or an id computed from a range; the
computed ones are listed in COMPUTED below, keyed by the expression as it is written, and a new
computed id the tool cannot resolve fails the check until it is listed.

Every language's tables are checked: data/gamedata/<lang>/<table> when the language has its own
file, else the English one (what the pack puts in that language's archive).

  tools/check_texts.py [--root DIR] [--list]   exit 1 when an id is empty or unresolved
"""
import argparse
import os
import re
import sys

LANGS = ["kr", "jp", "tr", "en", "cn"]

# getter -> (table name used in the log lines, file)
GETTERS = {
    "Get": ("UI", "string.csv"), "Format": ("UI", "string.csv"), "GetFixedString": ("UI", "string.csv"),
    "GetPetString": ("pet", "s_petstring.txt"), "FormatPet": ("pet", "s_petstring.txt"),
    "GetMissionString": ("mission", "s_mission.txt"), "FormatMission": ("mission", "s_mission.txt"),
    "GetDailyMissionString": ("daily mission", "s_dailymission.txt"),
    "FormatDailyMission": ("daily mission", "s_dailymission.txt"),
    "GetTutorialString": ("tutorial", "s_tutorial.txt"), "FormatTutorial": ("tutorial", "s_tutorial.txt"),
}
TABLE_FILES = {"UI": "string.csv", "pet": "s_petstring.txt", "mission": "s_mission.txt",
               "daily mission": "s_dailymission.txt", "tutorial": "s_tutorial.txt"}

# Ids computed at the call site: (file, expression) -> (table, ids). The ranges come from the
# caller's own bounds (read it when adding one).
COMPUTED = {
    ("Classes/Math/MTQuestion.cpp", "259 + m_sign"): ("UI", range(259, 263)),          # the four signs
    ("Classes/data/cAccountMission.cpp", "8 + type"): ("mission", range(8, 11)),       # bonus-time kinds 0-2
    ("Classes/data/cAccountMission.cpp", "478 + kind"): ("UI", range(478, 481)),       # pet missions 0-2
    ("Classes/data/cAccountPet.cpp", "311 + act"): ("UI", range(311, 316)),            # care acts 0-4
    ("Classes/data/cAccount.cpp", "527 + r"): ("UI", range(527, 531)),                 # lrand48() % 4
    ("Classes/data/cAccount.cpp", "532 + r"): ("UI", range(532, 536)),
    ("Classes/popup/cCongratulationLayer.cpp", "kTextMedal + rank"): ("UI", range(359, 362)),  # rank 1-3
    ("Classes/regional_competition/cRegionalCompetition.cpp", "kTextReward + band->type"): ("UI", range(496, 500)),  # reward kinds 0-3
    ("Classes/champion/cChampionMedalGet.cpp", "kTextMedalName + medal"): ("UI", range(358, 363)),  # medal kinds 1-5
    ("Classes/regional_competition/cRCRankLayer.cpp", "cRegionalCompetition::kTextReward + band->type"): ("UI", range(496, 500)),
    ("Classes/popup/cRegularSpecialEventLayer.cpp", "kTextKindName + kind"): ("mission", range(20, 25)),  # kinds 1-5
    ("Classes/popup/cRegularSpecialDetailPopupLayer.cpp", "textOf(kind)"): ("mission", [26, 29, 30, 31, 32]),
    ("Classes/popup/cMissionListPopup.cpp", "descriptionText"): ("UI", [473, 474, 475]),
    ("Classes/popup/cMissionListPopup.cpp", "statusText"): ("UI", [476, 477, 320]),
    ("Classes/GameUI/cDailyPickPopup.cpp", "n"): ("UI", [496, 497, 498]),            # the gifts' texts
    ("Classes/popup/cNewAttendenceEventScrollLayer.cpp", "answer"): ("UI", range(492, 496)),
    ("Classes/lobby/cMainmenuLayer.cpp", "n"): ("UI", "kGameNameStrings"),              # the game names
    ("Classes/popup/cMileageLayer.cpp", "i"): ("daily mission", "all"),              # every row in order
    # A message whose text number the server names: any id, checked by the message tests.
    ("Classes/popup/cMessageLayer.cpp", "id"): ("UI", []),
}

CALL = re.compile(r"VUMPString::(%s)\s*\(" % "|".join(sorted(GETTERS, key=len, reverse=True)))
CONST = re.compile(r"\b(k[A-Z]\w*)\s*=\s*(\d+)\b")


def first_arg(src, start):
    """The first argument of the call whose "(" is at start - 1, and whether the call has more."""
    depth, i = 0, start
    while i < len(src):
        c = src[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return src[start:i].strip()
            depth -= 1
        elif c == "," and depth == 0:
            return src[start:i].strip()
        i += 1
    return src[start:].strip()


def strip_comments(src):
    src = re.sub(r"/\*.*?\*/", " ", src, flags=re.S)
    return re.sub(r"//[^\n]*", "", src)


def constants(text):
    out = {}
    for name, value in CONST.findall(text):
        out.setdefault(name, set()).add(int(value))
    return out


def top_level(expr, ch):
    """The index of the first ch outside parentheses (a ":" of "::" does not count), or -1."""
    depth = 0
    for i, c in enumerate(expr):
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif c == ch and depth == 0 and not (ch == ":" and "::" in (expr[i - 1:i + 1], expr[i:i + 2])):
            return i
    return -1


def evaluate(expr, names):
    """The ids expr can take, or None when it cannot be resolved."""
    expr = expr.strip()
    while expr.startswith("(") and expr.endswith(")"):
        expr = expr[1:-1].strip()
    m = re.match(r"^static_cast<int>\((.*)\)$", expr)
    if m:
        return evaluate(m.group(1), names)
    # A choice: "cond ? a : b" (the condition is not an id).
    q = top_level(expr, "?")
    if q >= 0:
        rest = expr[q + 1:]
        c = top_level(rest, ":")
        if c < 0:
            return None
        a, b = evaluate(rest[:c], names), evaluate(rest[c + 1:], names)
        return None if a is None or b is None else a | b
    if re.fullmatch(r"\d+", expr):
        return {int(expr)}
    m = re.fullmatch(r"(?:\w+::)*(k[A-Z]\w*)", expr)
    if m and m.group(1) in names and len(names[m.group(1)]) == 1:
        return set(names[m.group(1)])
    m = re.fullmatch(r"(?:\w+::)*(k[A-Z]\w*)\s*([+-])\s*(\d+)", expr)
    if m and m.group(1) in names and len(names[m.group(1)]) == 1:
        v = next(iter(names[m.group(1)]))
        return {v + int(m.group(3)) if m.group(2) == "+" else v - int(m.group(3))}
    return None


def sources(root):
    for top in ("Classes", "jni", os.path.join("host", "native")):
        for d, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if f.endswith((".cpp", ".h")):
                    yield os.path.join(d, f)


def nth_arg(src, start, n):
    """Argument n of the call whose "(" is at start - 1."""
    for _ in range(n):
        a = first_arg(src, start)
        start += len(src[start:].split(a, 1)[0]) + len(a)
        if start >= len(src) or src[start] != ",":
            return None
        start += 1
    return first_arg(src, start)


class Resolver:
    """Resolves id expressions: literals, constants, choices, local variables and parameters of
    helper functions (through the helper's callers)."""

    def __init__(self, texts, root):
        self.texts, self.root = texts, root
        self.everywhere = {}
        for t in texts.values():
            for k, v in constants(t).items():
                self.everywhere.setdefault(k, set()).update(v)
        self.names_cache = {}

    def names(self, path):
        if path not in self.names_cache:
            own = constants(self.texts[path])
            header = os.path.splitext(path)[0] + ".h"
            if header != path and header in self.texts:
                for k, v in constants(self.texts[header]).items():
                    own.setdefault(k, set()).update(v)
            names = dict(self.everywhere)
            names.update(own)
            self.names_cache[path] = names
        return self.names_cache[path]

    def resolve(self, path, pos, expr, depth=0):
        rel = os.path.relpath(path, self.root)
        if (rel, expr) in COMPUTED:
            ids = COMPUTED[(rel, expr)][1]
            if ids == "all":
                return {-1}
            if isinstance(ids, str):   # the numbers of a constant array of the file
                m = re.search(r"\b%s\s*\[[^]]*\]\s*=\s*\{([^}]*)\}" % ids, self.texts[path])
                return {int(v) for v in re.findall(r"\d+", m.group(1))} if m else None
            return set(ids)
        ids = evaluate(expr, self.names(path))
        if ids is not None or depth > 3 or not re.fullmatch(r"\w+", expr):
            return ids
        src = self.texts[path]
        before = src[:pos]
        # A local variable: its initialiser and every later assignment before the use.
        decl = list(re.finditer(r"\b(?:const\s+)?int\s+%s\s*=\s*([^;]+);" % expr, before))
        if decl:
            d = decl[-1]
            out = self.resolve(path, d.start(), d.group(1).strip(), depth + 1)
            for a in re.finditer(r"[^\w.>]%s\s*=\s*([^;=][^;]*);" % expr, before[d.end():]):
                more = self.resolve(path, d.end() + a.start(), a.group(1).strip(), depth + 1)
                out = None if out is None or more is None else out | more
            return out
        # A parameter of the function around the use: the ids its callers pass.
        fn = list(re.finditer(r"(\w+)\s*\(([^()]*\bint\s+%s\b[^()]*)\)\s*(?:const\s*)?\{" % expr, before))
        if not fn:
            return None
        name = fn[-1].group(1)
        # A helper of this file alone is called from this file; a member from anywhere.
        qualified = before[:fn[-1].start()].endswith("::")
        params = [q.strip() for q in fn[-1].group(2).split(",")]
        index = next(i for i, q in enumerate(params) if re.search(r"\b%s$" % expr, q))
        out, found = set(), False
        for other, osrc in (self.texts.items() if qualified else [(path, src)]):
            for c in re.finditer(r"(?<![\w:])(?:\w+::)?%s\s*\(" % name, osrc):
                # Skip declarations and the definition itself.
                if re.match(r"[^()]*\bint\s+\w+", osrc[c.end():c.end() + 80].split(")")[0]):
                    continue
                arg = nth_arg(osrc, c.end(), index)
                if arg is None:
                    continue
                found = True
                ids = self.resolve(other, c.start(), arg, depth + 1)
                if ids is None:
                    return None
                out |= ids
        return out if found else None


def asked(root):
    """(table, id) -> [call sites], plus the unresolved call sites."""
    texts = {}
    for p in sources(root):
        with open(p, encoding="utf-8") as f:
            texts[p] = strip_comments(f.read())
    resolver = Resolver(texts, root)
    out, unresolved = {}, []
    skip = {os.path.join("Classes", "core", "VUMPString.h"), os.path.join("Classes", "core", "VUMPString.cpp")}
    for path, src in texts.items():
        rel = os.path.relpath(path, root)
        if rel in skip:
            continue
        for m in CALL.finditer(src):
            table = GETTERS[m.group(1)][0]
            expr = first_arg(src, m.end())
            site = f"{rel}:{src.count(chr(10), 0, m.start()) + 1}"
            if (rel, expr) in COMPUTED:
                table = COMPUTED[(rel, expr)][0]
            ids = resolver.resolve(path, m.start(), expr)
            if ids is None:
                unresolved.append(f"{site}: {m.group(1)}({expr})")
                continue
            for n in ids:
                out.setdefault((table, n), []).append(site)
    return out, unresolved


def read_table(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    rows = []
    for line in lines:
        line = line.rstrip("\r")
        rows.append(line[1:-1] if len(line) >= 2 and line[0] == '"' and line[-1] == '"' else "")
    return rows


def table_path(root, lang, name):
    own = os.path.join(root, "data", "gamedata", lang, name)
    return own if os.path.exists(own) else os.path.join(root, "data", "gamedata", "en", name)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ap.add_argument("--list", action="store_true", help="print every id asked for with its call sites")
    args = ap.parse_args()
    ids, unresolved = asked(args.root)
    faults = [f"unresolved text id at {u}" for u in unresolved]
    for lang in LANGS:
        tables = {t: read_table(table_path(args.root, lang, f)) for t, f in TABLE_FILES.items()}
        for (table, n), sites in sorted(ids.items()):
            rows = tables[table]
            if n == -1:   # every row of the table
                faults += [f"{lang}: empty {table} {i} (asked at {sites[0]})" for i, r in enumerate(rows) if not r.strip()]
                continue
            if n >= len(rows) or not rows[n].strip():
                faults.append(f"{lang}: empty {table} {n} (asked at {sites[0]})")
    if args.list:
        for (table, n), sites in sorted(ids.items()):
            print(f"{table} {n}\t{' '.join(sites)}")
    counts = {}
    for table, _ in ids:
        counts[table] = counts.get(table, 0) + 1
    print("texts asked for: " + ", ".join(f"{t} {c}" for t, c in sorted(counts.items())), file=sys.stderr)
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
