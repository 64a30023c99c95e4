#!/usr/bin/env python3
"""Fails when the library the phone ships holds anything of the headless host's.

The host's code lives in host/native/ and goes only into the host build (libgame_host.so) and the
test twin (libgame_all.so). The phone's libgame.so must export the app's entry points alone (those
of com.quill.kakao.Natives and com.quill.engine.EngineRenderer, and the load hook) and define none
of the host's symbols: its aims and their registry, its popups and actions, the test scenes, the
round tally, the looks at shown texts and pictures, the aim cover, the host log and its hooks, the
host's JNI entry points; nor may it name the host's Java classes.

  tools/check_phone_lib.py --lib build/libgame.so [--nm NM]

Both the exported dynamic symbols (nm -D) and every defined symbol of the symbol table (nm -C on
the unstripped library) are read; nm reads an ELF file of any processor. Exit status 0 when the
library is clean, 1 when something of the host's is in it, 2 when it cannot be read.
"""
import argparse
import re
import subprocess
import sys

APP_EXPORTS = re.compile(r"^(JNI_OnLoad|JNI_OnUnload|Java_com_quill_kakao_Natives_\w+|"
                         r"Java_com_quill_engine_EngineRenderer_\w+)$")

# The host build's JNI entry points, by their Java names.
HOST_ENTRIES = ["nativeTapNode", "nativeFindNode", "nativeNodeTargets", "nativePinSeed", "nativeSetClock",
                "nativeDumpScene", "nativeRunningSceneClass", "nativeBlankPlaces",
                "nativeVisibleTexts", "nativeRunTestScene", "nativeHostAction", "nativeHostAim", "nativeWaitForNetwork"]

# What names a symbol of the host's code (demangled).
HOST_SYMBOLS = re.compile(
    r"HostAim|aimForHost|registerHost|HostActions|HostNative|hostNatives|setUpHost|"
    r"TestScene|SceneForTests|cRoundTally|visibleTextLines|VisibleText|framelessSprites|FramelessSprite|glyphlessLabels|GlyphlessLabel|drawsNoPicture|lacksAGlyph\(eng::Node|"
    r"AimCover|hostlog::|ShownNode|findNodeByPath|nodeTargets|Java_com_quill_host_|"
    + "|".join(HOST_ENTRIES))

# The host's Java classes, which the host log and the host's entry points name.
HOST_CLASS_TEXT = b"com/quill/host/"


def nm(tool, args, lib):
    out = subprocess.run([tool] + args + [lib], capture_output=True, text=True)
    if out.returncode != 0:
        raise OSError(f"{tool} {' '.join(args)} failed: {out.stderr.strip()}")
    return out.stdout


def defined(listing):
    """The names of the defined symbols of an nm listing ("VALUE TYPE NAME" lines)."""
    names = []
    for line in listing.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[1] not in ("U", "w", "v"):
            names.append(parts[2])
    return names


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--lib", required=True)
    ap.add_argument("--nm", default="nm")
    args = ap.parse_args()
    try:
        exported = defined(nm(args.nm, ["-D", "--defined-only"], args.lib))
        table = nm(args.nm, ["-C", "--defined-only"], args.lib)
        with open(args.lib, "rb") as f:
            image = f.read()
    except OSError as e:
        print(f"check_phone_lib: {e}", file=sys.stderr)
        return 2
    if "no symbols" in table or not table.strip():
        print(f"check_phone_lib: {args.lib} has no symbol table (stripped?): nothing to check against",
              file=sys.stderr)
        return 2

    problems = []
    for name in exported:
        if not APP_EXPORTS.match(name):
            problems.append(f"exports {name}, which is not one of the app's entry points")
        elif HOST_SYMBOLS.search(name):
            problems.append(f"exports the host's entry point {name}")
    symbols = defined(table)
    for name in sorted(set(n for n in symbols if HOST_SYMBOLS.search(n))):
        problems.append(f"defines {name}")
    if HOST_CLASS_TEXT in image:
        problems.append("names the host's Java classes (\"com/quill/host/...\")")

    for p in problems:
        print(f"{args.lib}: {p}")
    if problems:
        print(f"check_phone_lib: {len(problems)} thing(s) of the host's in the phone's library")
        return 1
    print(f"check_phone_lib: {args.lib}: {len(exported)} exported symbols, all the app's entry points; "
          f"none of the host's among {len(symbols)} defined symbols")
    return 0


if __name__ == "__main__":
    sys.exit(main())
