"""Patch downloads with a fault: the packed patch lists and patch files served again below
/_patchfault/<scenario>/, each scenario with one thing wrong. A client whose patch address
is http://127.0.0.1:<port>/_patchfault/<scenario>/ downloads from
/_patchfault/<scenario>/<version>/ and meets the fault; nothing else changes: the other files
it takes from its patch address (the notice file "notification.bin") are the ordinary ones.

  /_patchfault/<scenario>/<version>/down_localizing_<x>.json   the language's list, with the fault
  /_patchfault/<scenario>/<version>/<file>                     a file: the packed one, or the
                                                               faulty zip the scenario lists

Scenarios:
  plain      the lists as packed
  badhash    the first listed file carries the digest of other bytes (the client: 5)
  upperhash  every digest written in upper case; it never matches a download (5)
  brokenzip  the list holds one zip, "<dir_root>/broken.zip": a zip cut in half, listed
             with the digest of those bytes, so only unpacking can fail (6)
  climbzip   the list holds one zip, "<dir_root>/climb.zip": a sound archive whose second
             member is "../../escaped.txt", listed with its digest and with "sub" naming only
             the harmless member, so the client fetches it and must refuse it on unpacking (6)
  bombzip    the list holds one zip, "<dir_root>/bomb.zip": a scene archive whose one member,
             "lb_ccb/bomb.ccbi", is a megabyte of blanks squeezed about a thousand to one, listed
             with its digest and member, so the client fetches it and must refuse it as a bomb (6)
  ownfiles   the packed list with the app's own files of the storage root in front of it:
             "setting.json" (a bare settings object) and "shop_pending.json" (an empty purchase
             list), and "own.zip", unpacked into the root, holding those two, a profile picture
             "pictures/u-local.png" and a harmless "owninside.txt" (its "sub" names all four);
             the client must leave the app's files alone and store the rest
  hollow     the list holds three files that shadow packaged ones, each with its own digest:
             the main menu's scene file and the title's text notice with their roots but no
             children ("<dir_root>/lb_ccb/main.ccbi", "<dir_root>/<title>/title_ccb/
             title_notice.ccbi") and a string table of three rows ("<dir_root>/<strings>/
             string.csv"); the client keeps the packaged screens and texts

Lists and files are read from the content folder on every request, and the generated zips
are built with fixed dates, so a list and the file it names always agree.
"""

import hashlib
import io
import json
import os
import zipfile

from handlers import content, content_alias

PREFIX = "/_patchfault/"
SCENARIOS = ("plain", "badhash", "upperhash", "brokenzip", "climbzip", "bombzip", "ownfiles", "hollow")
ZIP_TIME = (2014, 4, 11, 11, 28, 0)
INSIDE = ("inside.txt", b"a harmless member\n")
CLIMBER = ("../../escaped.txt", b"this must never be written\n")
BOMB = ("lb_ccb/bomb.ccbi", b" " * (1 << 20))
OWN_FILES = (("setting.json", b'{"bgm": false}\n'), ("shop_pending.json", b"[]"))
OWN_ZIP = "own.zip"
OWN_INSIDE = ("owninside.txt", b"a patch file beside the app's own\n")
OWN_PICTURE = ("pictures/u-local.png", b"not the player's picture\n")


def _md5(data):
    return hashlib.md5(data).hexdigest()


def _zip(members):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in members:
            info = zipfile.ZipInfo(name, ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    return buf.getvalue()


def broken_zip():
    whole = _zip([INSIDE, ("second.txt", b"x" * 200)])
    return whole[: len(whole) // 2]


def climbing_zip():
    return _zip([INSIDE, CLIMBER])


def bomb_zip():
    return _zip([BOMB])


def own_zip():
    return _zip((OWN_INSIDE,) + OWN_FILES + (OWN_PICTURE,))


# The localized title and string folders of each language's patch folder.
LOCAL_FOLDERS = {
    "_localizing_kor": ("title_kor", "string_kr"),
    "_localizing_jpn": ("title_jpn", "string_jp"),
    "_localizing_tur": ("title_tur", "string_tr"),
    "_localizing_eng": ("title_eng", "string_en"),
    "_localizing_chn": ("title_chn", "string_cn"),
}
HOLLOW_MAIN = json.dumps({"root": {"type": "Layer", "class": "cMainmenuLayer", "name": "main", "bind": "none",
                                   "size": [100, 100], "sizeType": "percent", "children": []}}).encode("utf-8")
HOLLOW_NOTICE = json.dumps({"root": {"type": "Layer", "class": "cTitleNoticeText", "name": "title_notice",
                                     "bind": "none", "size": [100, 100], "sizeType": "percent",
                                     "children": []}}).encode("utf-8")
SHORT_TABLE = b'"Play six different games%s"\r\n"Tap to start"\r\n"OK"\r\n'


def hollow_files(folder):
    """The hollow scenario's files below a patch folder, by their path in the list."""
    title, strings = LOCAL_FOLDERS.get(folder, LOCAL_FOLDERS["_localizing_eng"])
    return {
        "%s/lb_ccb/main.ccbi" % folder: HOLLOW_MAIN,
        "%s/%s/title_ccb/title_notice.ccbi" % (folder, title): HOLLOW_NOTICE,
        "%s/%s/string.csv" % (folder, strings): SHORT_TABLE,
    }


def _hollow_list(doc):
    folder = doc.get("dir_root", "")
    title, strings = LOCAL_FOLDERS.get(folder, LOCAL_FOLDERS["_localizing_eng"])
    subs = ["lb_ccb", title + "/title_ccb", strings]
    for key in [k for k in doc if k.startswith("dir_sub")]:
        del doc[key]
    doc["dir_subcnt"] = len(subs)
    for i, sub in enumerate(subs):
        doc["dir_sub%03d" % i] = sub
    doc["file"] = [{"file": name, "hash": _md5(data), "size": len(data)}
                   for name, data in hollow_files(folder).items()]


def _fault_zip(scenario):
    if scenario == "brokenzip":
        return "broken.zip", broken_zip()
    if scenario == "climbzip":
        return "climb.zip", climbing_zip()
    if scenario == "bombzip":
        return "bomb.zip", bomb_zip()
    return None, None


def _safe(rel):
    return (rel and not rel.startswith("/") and "\\" not in rel and "\0" not in rel
            and ".." not in rel.split("/"))


def _packed(content_dir, version, rel):
    if not _safe(version) or version == "_server" or not _safe(rel):
        return None
    root = os.path.realpath(content_dir)
    full = os.path.realpath(os.path.join(root, version, rel))
    if not full.startswith(root + os.sep) or not os.path.isfile(full):
        return None
    with open(full, "rb") as f:
        return f.read()


def fault_list(scenario, text):
    """The list text with the scenario's fault."""
    doc = json.loads(text)
    files = doc.get("file", [])
    if scenario == "badhash" and files:
        files[0]["hash"] = _md5(b"not the bytes that are served")
    elif scenario == "upperhash":
        for f in files:
            f["hash"] = f.get("hash", "").upper()
            for s in f.get("sub", []):
                s["hash"] = s.get("hash", "").upper()
    elif scenario == "ownfiles":
        own = [{"file": n, "hash": _md5(d), "size": len(d)} for n, d in OWN_FILES]
        data = own_zip()
        members = (OWN_INSIDE,) + OWN_FILES + (OWN_PICTURE,)
        own.append({"file": OWN_ZIP, "hash": _md5(data), "size": len(data),
                    "sub": [{"file": n, "hash": _md5(d)} for n, d in members]})
        doc["file"] = own + files
    elif scenario == "hollow":
        _hollow_list(doc)
    name, data = _fault_zip(scenario)
    if name is not None:
        folder = doc.get("dir_root", "")
        member = BOMB if scenario == "bombzip" else INSIDE
        entry = {"file": "%s/%s" % (folder, name) if folder else name,
                 "hash": _md5(data), "size": len(data),
                 "sub": [{"file": member[0], "hash": _md5(member[1])}]}
        doc["file"] = [entry]
    return json.dumps(doc, indent=1, sort_keys=True).encode("utf-8")


@content_alias(PREFIX)
def ordinary_file(rel):
    """A file straight below a scenario's address is the content root's own (the notice file),
    served as the root serves it, so a patch fault changes only the patch downloads."""
    parts = rel.split("/")
    if len(parts) == 2 and parts[0] in SCENARIOS and _safe(parts[1]):
        return "/" + parts[1]
    return None


@content(PREFIX)
def serve(content_dir, rel):
    parts = rel.split("/", 2)
    if len(parts) != 3 or parts[0] not in SCENARIOS:
        return None
    scenario, version, rest = parts
    name, data = _fault_zip(scenario)
    if name is not None and rest.endswith("/" + name):
        return data
    if scenario == "ownfiles":
        if rest == OWN_ZIP:
            return own_zip()
        for n, d in OWN_FILES:
            if rest == n:
                return d
    if scenario == "hollow":
        for path, data in hollow_files(rest.split("/", 1)[0]).items():
            if rest == path:
                return data
    packed = _packed(content_dir, version, rest)
    if packed is None:
        return None
    if rest.startswith("down_localizing_") and rest.endswith(".json") and "/" not in rest:
        return fault_list(scenario, packed.decode("utf-8"))
    return packed
