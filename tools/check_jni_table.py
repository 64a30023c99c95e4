#!/usr/bin/env python3
"""Checks that the library's list of Java methods and the Java classes agree.

The library calls static methods of com.quill.kakao.Natives by name and JNI signature and
exports the native methods of Natives and com.quill.engine.EngineRenderer; the host build also
exports those of com.quill.host.HostNatives. A name or a signature that differs on one side
fails only at run time (an "Assert error" box, an UnsatisfiedLinkError), so this compares the two
sides before anything runs.

Input: --table FILE with lines "<kind> <name> <signature>", kind one of
  java      a static method of Natives the library calls
  native    a native method Natives declares (the library exports it)
  renderer  a native method of EngineRenderer (the library exports it)
  host      a native method of HostNatives (the host build exports it)
and --classes DIR, the compiled host classes, read with `javap -s -p`. With --lib, the
library's exported symbols are checked too: every renderer native must be exported, and every
host native when the table lists them; a missing Natives entry point is an error only with
--require-exports.
Exit status 0 when everything agrees, 1 on any mismatch, 2 on bad input.
"""
import argparse
import re
import subprocess
import sys

NATIVES = "com.quill.kakao.Natives"
RENDERER = "com.quill.engine.EngineRenderer"
HOST = "com.quill.host.HostNatives"


def javap(javap_cmd, classes, cls):
    out = subprocess.run([javap_cmd, "-s", "-p", "-cp", classes, cls], capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit(f"check_jni_table: javap failed for {cls}: {out.stderr.strip()}")
    methods = []
    lines = out.stdout.splitlines()
    for i, line in enumerate(lines):
        m = re.match(r"\s+(.*?)([\w$]+)\((.*)\);$", line)
        if not m or i + 1 >= len(lines):
            continue
        d = re.match(r"\s+descriptor: (\S+)$", lines[i + 1])
        if not d:
            continue
        mods = m.group(1).split()
        methods.append({"name": m.group(2), "sig": d.group(1), "mods": set(mods)})
    return methods


def mangle(name):
    out = []
    for ch in name:
        if ch == "_":
            out.append("_1")
        elif ch.isalnum() and ord(ch) < 128:
            out.append(ch)
        else:
            out.append("_0%04x" % ord(ch))
    return "".join(out)


def exported(lib):
    out = subprocess.run(["nm", "-D", "--defined-only", lib], capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit(f"check_jni_table: nm failed for {lib}: {out.stderr.strip()}")
    return {line.split()[-1] for line in out.stdout.splitlines() if line.strip()}


def compare(label, expected, actual, problems):
    """expected, actual: lists of (name, sig)."""
    for side, rows in (("library", expected), ("Java", actual)):
        names = [n for n, _ in rows]
        for n in sorted({n for n in names if names.count(n) > 1}):
            problems.append(f"{label}: {n} appears more than once on the {side} side")
    exp, act = dict(expected), dict(actual)
    for name in sorted(exp.keys() - act.keys()):
        problems.append(f"{label}: {name} {exp[name]} is missing in Java")
    for name in sorted(act.keys() - exp.keys()):
        problems.append(f"{label}: {name} {act[name]} is in Java but not in the library's list")
    for name in sorted(exp.keys() & act.keys()):
        if exp[name] != act[name]:
            problems.append(f"{label}: {name} has signature {act[name]} in Java, {exp[name]} in the library")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--table", required=True)
    ap.add_argument("--classes", required=True)
    ap.add_argument("--javap", default="javap")
    ap.add_argument("--lib")
    ap.add_argument("--require-exports", action="store_true")
    args = ap.parse_args()

    table = {"java": [], "native": [], "renderer": [], "host": []}
    try:
        with open(args.table, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                if not line.strip():
                    continue
                parts = line.split()
                if len(parts) != 3 or parts[0] not in table:
                    print(f"check_jni_table: {args.table}:{n}: bad line {line.rstrip()!r}", file=sys.stderr)
                    return 2
                table[parts[0]].append((parts[1], parts[2]))
    except OSError as e:
        print(f"check_jni_table: {e}", file=sys.stderr)
        return 2

    natives = javap(args.javap, args.classes, NATIVES)
    renderer = javap(args.javap, args.classes, RENDERER)
    host = javap(args.javap, args.classes, HOST) if table["host"] else []
    problems = []

    java_statics = [(m["name"], m["sig"]) for m in natives if "static" in m["mods"] and "native" not in m["mods"]]
    for m in natives:
        if "static" in m["mods"] and "native" not in m["mods"] and "public" not in m["mods"]:
            problems.append(f"Natives: {m['name']} is not public")
    compare("Natives static methods", table["java"], java_statics, problems)
    compare("Natives native methods", table["native"],
            [(m["name"], m["sig"]) for m in natives if "native" in m["mods"]], problems)
    compare("EngineRenderer native methods", table["renderer"],
            [(m["name"], m["sig"]) for m in renderer if "native" in m["mods"]], problems)
    if table["host"]:
        compare("HostNatives native methods", table["host"],
                [(m["name"], m["sig"]) for m in host if "native" in m["mods"]], problems)
    for cls, rows in ((NATIVES, natives), (RENDERER, renderer), (HOST, host)):
        for m in rows:
            if "native" in m["mods"] and "static" not in m["mods"]:
                problems.append(f"{cls}: native {m['name']} is not static")

    notes = []
    if args.lib:
        symbols = exported(args.lib)
        for cls, rows, required in ((RENDERER, table["renderer"], True), (HOST, table["host"], True),
                                    (NATIVES, table["native"], args.require_exports)):
            prefix = "Java_" + "_".join(mangle(p) for p in cls.split(".")) + "_"
            for name, _ in rows:
                if prefix + mangle(name) not in symbols:
                    (problems if required else notes).append(f"{args.lib} does not export {prefix + mangle(name)}")

    for n in notes:
        print("note: " + n)
    for p in problems:
        print("mismatch: " + p)
    total = sum(len(v) for v in table.values())
    if problems:
        print(f"check_jni_table: {len(problems)} mismatch(es)")
        return 1
    print(f"check_jni_table: {total} methods agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
