#!/usr/bin/env python3
"""Builds the content folder that the local server serves, from the sources in data/.

Output (OUT):
  config.bin                      data/config/*.json merged, scrambled
  notification.bin                data/notice/notification.json, scrambled
  <version>/gamedata_<lang>.bin   zip of data/gamedata/common/** and data/gamedata/<lang>/**, scrambled
  <version>/down_localizing_<x>.json   the patch list of each language (plain JSON)
  <version>/<file>                the patch files the lists name (from data/patch/files/)
  <version>/<localized folder>/<scenes zip>  each translated language's scene files with their
                                  captions in that language (data/patch/scenes.json, the caption
                                  tables over the packaged scene files of Resources/), in its patch
  <anything>                      data/static/** copied as it is (web pages and the like)
  _server/tables/*.json           data/server/*.json, the game server's own tables
  _server/english_texts.json      what the host needs to count the English on a screen of another
                                  language: the English data's texts, each language's translated
                                  texts (whose words are its own) and the data's proper names
  _server/manifest.json           what was built, and which files carry the "@SERVER@" token

The content is packed once by the build and served on whatever port a test picks, so
addresses in the configuration default to the token "@SERVER@", which the server replaces
with its own address while serving (files listed under "templates" in the manifest).

Every language of the client gets an archive and a patch list; a language without a
folder of its own is packed from common/ and en/.  The archive is deterministic (fixed
member times, sorted members), so unchanged data packs to identical bytes.
"""

import argparse
import fnmatch
import hashlib
import io
import json
import os
import re
import shutil
import sys
import unicodedata
import zipfile

_HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(_HERE), "server"))

import cipher  # noqa: E402

sys.path.insert(0, _HERE)
import cnpattern  # noqa: E402
import notegrid  # noqa: E402

VERSION = "1.0.8"
TOKEN = "@SERVER@"

# Archive language code -> (localized folder under the storage root, patch-list name, title-layout
# folder of the packaged resources).
LANGUAGES = {
    "kr": ("_localizing_kor", "down_localizing_kor", "title_kor"),
    "jp": ("_localizing_jpn", "down_localizing_jpn", "title_jpn"),
    "tr": ("_localizing_tur", "down_localizing_tur", "title_tur"),
    "en": ("_localizing_eng", "down_localizing_eng", "title_eng"),
    "cn": ("_localizing_chn", "down_localizing_chn", "title_chn"),
}
FALLBACK_LANGUAGE = "en"

# The client's string tables: one quoted text per line, every line ended by CR LF.
STRING_TABLES = {"string.csv", "s_gameupdate.txt", "s_dailymission.txt", "s_tutorial.txt",
                 "s_petstring.txt", "s_mission.txt"}
# Tables read byte by byte whose lines only a carriage return ends: CR LF whatever the source has.
CR_LF_TABLES = {"seqmemory.csv", "rhythm.csv", "puzzle.csv"}
# Without this member the client shows an assertion box when it opens the archive.
REQUIRED_MEMBER = "s_caresystem.json"
# Level grids packed into binary level files: NAME.dt.grid becomes NAME.dt (tools/pack/notegrid.py).
GRID_SUFFIX = ".dt.grid"
# Readable sources packed into the binary file the client reads: source name -> (member name, builder).
BINARY_SOURCES = {"cn_pattern.json": ("cn_pattern.bin", cnpattern.build, cnpattern.PatternError)}
ZIP_TIME = (1980, 1, 1, 0, 0, 0)
# The scene files whose captions each translated language's patch carries in that language, and
# the zip they go into (data/patch/scenes.json).
SCENES_SOURCE = ("patch", "scenes.json")
SCENE_SUFFIX = ".ccbi"
# A text's printf conversions, which hold letters but no words.
CONVERSION = re.compile(r"%(?:\d+\$)?[-+ #0']*(?:\d+|\*)?(?:\.\d+)?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfgGcspn%]")
# The captions' translations: the how-to pages' table and the tables of the captions folder.
HOWTO_SOURCE = ("patch", "howto.json")
CAPTIONS_FOLDER = ("patch", "captions")
# The proper names the screens show as they are that no table of names holds (the publisher's).
NAMES_SOURCE = ("patch", "names.json")


class PackError(Exception):
    pass


def read_json(path):
    try:
        with open(path, "r", encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise PackError("%s: %s" % (path, e)) from None


def dump_json(value):
    return (json.dumps(value, ensure_ascii=False, indent=1, sort_keys=False) + "\n").encode("utf-8")


def md5_hex(data):
    return hashlib.md5(data).hexdigest()


def walk_files(root):
    """Relative paths (with "/") of the files below root, sorted; hidden files skipped."""
    out = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
        for name in filenames:
            if name.startswith("."):
                continue
            full = os.path.join(dirpath, name)
            out.append(os.path.relpath(full, root).replace(os.sep, "/"))
    return sorted(out)


def safe_rel(path, what):
    """Rejects paths that would leave the folder they are meant for."""
    if (not isinstance(path, str) or not path or path.startswith("/") or "\\" in path
            or "\0" in path or any(seg in ("", "..") for seg in path.split("/"))):
        raise PackError("%s: bad path %r" % (what, path))
    return path


# --- configuration and notice -------------------------------------------------------------

def build_config(data_dir, game_url=None, patch_url=None):
    folder = os.path.join(data_dir, "config")
    merged = {}
    names = sorted(n for n in os.listdir(folder) if n.endswith(".json")) if os.path.isdir(folder) else []
    if not names:
        raise PackError("no configuration sources in %s" % folder)
    for name in names:
        doc = read_json(os.path.join(folder, name))
        if not isinstance(doc, dict):
            raise PackError("%s/%s is not a JSON object" % (folder, name))
        for k, v in doc.items():
            if k in merged:
                raise PackError("configuration key %r defined twice (%s)" % (k, name))
            merged[k] = v
    zones = merged.get("config")
    if not isinstance(zones, list) or not zones:
        raise PackError('configuration needs a "config" array of zone entries')
    for zone in zones:
        if not isinstance(zone, dict) or not isinstance(zone.get("name"), str):
            raise PackError('every zone entry needs a "name"')
        if patch_url is not None:
            zone["patchUrl"] = patch_url
        if game_url is not None:
            zone["gameUrl"] = game_url
        if not isinstance(zone.get("patchUrl"), str) or not zone["patchUrl"].endswith("/"):
            raise PackError('zone %r: "patchUrl" must be text ending in "/"' % zone["name"])
    return dump_json(merged)


def build_notice(data_dir):
    path = os.path.join(data_dir, "notice", "notification.json")
    doc = read_json(path)
    if not isinstance(doc, dict):
        raise PackError("%s is not a JSON object" % path)
    return dump_json(doc)


# --- game-data archive --------------------------------------------------------------------

def crlf_lines(data):
    """Every line ended by CR LF, the last one too (sources may be kept with LF)."""
    text = data.replace(b"\r\n", b"\n").replace(b"\r", b"\n")
    if text and not text.endswith(b"\n"):
        text += b"\n"
    return text.replace(b"\n", b"\r\n")


def normalise_string_table(data, where):
    """CR LF line ends (sources may be kept with LF), and a final line end."""
    text = crlf_lines(data).replace(b"\r\n", b"\n")
    for n, line in enumerate(text.split(b"\n")[:-1]):
        if n == 0 and line.startswith(b"\xef\xbb\xbf"):
            line = line[3:]
        # A line that is not one quoted text would silently become an empty entry.
        if line and not (len(line) >= 2 and line.startswith(b'"') and line.endswith(b'"')):
            raise PackError('%s line %d: a text line is one quoted text' % (where, n + 1))
    return text.replace(b"\n", b"\r\n")


def gamedata_members(data_dir, lang):
    """{member path inside the zip: bytes}: common/ overlaid with the language's folder."""
    base = os.path.join(data_dir, "gamedata")
    own = os.path.join(base, lang)
    layers = [os.path.join(base, "common"),
              own if os.path.isdir(own) else os.path.join(base, FALLBACK_LANGUAGE)]
    files = {}
    for layer in layers:
        if not os.path.isdir(layer):
            continue
        for rel in walk_files(layer):
            files[rel] = os.path.join(layer, rel)
    members = {}
    by_name = {}
    for rel in sorted(files):
        name = rel.rsplit("/", 1)[-1]
        # The client finds members by file name alone, whatever their folder.
        if name in by_name:
            raise PackError("gamedata %s: %s and %s have the same file name" % (lang, by_name[name], rel))
        if len(name.encode("utf-8")) >= 256:
            raise PackError("gamedata %s: member name too long: %s" % (lang, name))
        with open(files[rel], "rb") as f:
            data = f.read()
        if name.endswith(GRID_SUFFIX):
            # A readable level grid becomes the binary level file the client reads.
            try:
                data = notegrid.build(data.decode("utf-8"), files[rel])
            except (UnicodeDecodeError, notegrid.GridError) as e:
                raise PackError(str(e)) from None
            rel = rel[:-len(GRID_SUFFIX) + len(".dt")]
            name = rel.rsplit("/", 1)[-1]
        elif name in BINARY_SOURCES:
            target, builder, error = BINARY_SOURCES[name]
            try:
                data = builder(data.decode("utf-8"), files[rel])
            except (UnicodeDecodeError, error) as e:
                raise PackError(str(e)) from None
            rel = rel[:-len(name)] + target
            name = target
        if name in by_name:
            # A packed member must not take the name of another file either.
            raise PackError("gamedata %s: %s and %s have the same file name" % (lang, by_name[name], rel))
        by_name[name] = rel
        if name in STRING_TABLES:
            data = normalise_string_table(data, files[rel])
        elif name in CR_LF_TABLES:
            data = crlf_lines(data)
        elif name.endswith(".json"):
            try:
                json.loads(data.decode("utf-8-sig"))
            except (UnicodeDecodeError, ValueError) as e:
                raise PackError("%s: %s" % (files[rel], e)) from None
        members["gamedata/" + rel] = data
    if REQUIRED_MEMBER not in by_name:
        raise PackError("gamedata %s: %s is missing" % (lang, REQUIRED_MEMBER))
    return members


def zip_bytes(members):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name in sorted(members):
            info = zipfile.ZipInfo(name, ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, members[name])
    return buf.getvalue()


# --- patches ------------------------------------------------------------------------------

def patch_file_bytes(files_dir, rel, made=None):
    """The bytes of one patch file: one the pack made (`made`, by path), else from the files
    folder, where a folder whose name holds ".zip" is zipped (its members relative to the zip's
    own folder, where the client unpacks them)."""
    if made and rel in made:
        return made[rel]
    full = os.path.join(files_dir, rel)
    if os.path.isdir(full):
        if ".zip" not in rel:
            raise PackError("patch %s is a folder but not a zip" % rel)
        members = {}
        for m in walk_files(full):
            with open(os.path.join(full, m), "rb") as f:
                members[m] = f.read()
        return zip_bytes(members)
    if not os.path.isfile(full):
        raise PackError("patch file %s not found in %s" % (rel, files_dir))
    with open(full, "rb") as f:
        return f.read()


def zip_sub_entries(data, rel):
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as z:
            subs = []
            for info in z.infolist():
                if info.is_dir():
                    continue
                safe_rel(info.filename, "zip %s member" % rel)
                subs.append({"file": info.filename, "hash": md5_hex(z.read(info))})
            return subs
    except zipfile.BadZipFile:
        raise PackError("patch %s names a zip but is not one" % rel) from None


def expand_patch_names(files_dir, names, where):
    """List entries in order; an entry ending in "/" stands for every file below it."""
    out = []
    for name in names:
        if isinstance(name, str) and name.endswith("/") and ".zip" not in name:
            folder = safe_rel(name[:-1], where)
            full = os.path.join(files_dir, folder)
            if not os.path.isdir(full):
                raise PackError("%s: folder %s not found" % (where, name))
            out.extend(folder + "/" + r for r in walk_files(full))
        else:
            out.append(safe_rel(name.rstrip("/") if isinstance(name, str) else name, where))
    return out


def build_patch_list(data_dir, lang, built_files, made=None):
    """The patch list of one language; fills built_files {path: bytes}. The files the pack made
    for the language's localized folder (`made`, by path) close its list, their folders listed."""
    local_folder = LANGUAGES[lang][0]
    src = os.path.join(data_dir, "patch", "lists", lang + ".json")
    files_dir = os.path.join(data_dir, "patch", "files")
    doc = read_json(src) if os.path.isfile(src) else {}
    if not isinstance(doc, dict):
        raise PackError("%s is not a JSON object" % src)
    out = {"dir_root": doc.get("dir_root", local_folder)}
    if "dir_sound" in doc:
        out["dir_sound"] = doc["dir_sound"]
    subs = doc.get("dir_sub", [])
    if not isinstance(subs, list) or not all(isinstance(s, str) for s in subs):
        raise PackError('%s: "dir_sub" is a list of folder names' % src)
    # The files made for this language: "<localized folder>/<folder>/<name>".
    own = sorted(rel for rel in (made or {}) if rel.startswith(local_folder + "/"))
    subs = list(subs)
    for rel in own:
        # The folders the file and, for a zip, its members go into.
        inside = [rel[len(local_folder) + 1:]]
        if ".zip" in rel:
            base = inside[0].rpartition("/")[0]
            inside += [(base + "/" if base else "") + s["file"] for s in zip_sub_entries(made[rel], rel)]
        for path in inside:
            folder = path.rpartition("/")[0]
            if folder and folder not in subs:
                subs.append(folder)
    out["dir_subcnt"] = len(subs)
    for i, s in enumerate(subs):
        out["dir_sub%03d" % i] = s
    entries = []
    listed = expand_patch_names(files_dir, doc.get("file", []), src)
    for rel in listed + [r for r in own if r not in listed]:
        data = patch_file_bytes(files_dir, rel, made)
        if rel in built_files and built_files[rel] != data:
            raise PackError("patch %s differs between languages" % rel)
        built_files[rel] = data
        entry = {"file": rel, "hash": md5_hex(data), "size": len(data)}
        if ".zip" in rel:
            entry["sub"] = zip_sub_entries(data, rel)
        entries.append(entry)
    out["file"] = entries
    return dump_json(out)


# --- scene captions in each language ------------------------------------------------------

def text_table_rows(path):
    """The texts of a string table by line number ("" for an empty line)."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise PackError("%s: %s" % (path, e)) from None
    text = crlf_lines(data).decode("utf-8-sig").split("\r\n")[:-1]
    return [line[1:-1] if len(line) >= 2 and line[0] == line[-1] == '"' else "" for line in text]


def has_a_word(text):
    """Two letters in a row outside the conversions: a text a player reads as words of a language,
    where a lone letter or a code ("a", "X1", "A1", "+10 s") may be a key, a mark or a unit."""
    letters = 0
    for ch in CONVERSION.sub("", text):
        letters = letters + 1 if ch.isalpha() else 0
        if letters == 2:
            return True
    return False


def caption_slots(node):
    """The captions of a scene file's tree, depth first, each as (the JSON object holding it, its
    key): a label's "text", a button's "title" and the titles of its states."""
    if isinstance(node, dict):
        for key in ("text", "title"):
            if isinstance(node.get(key), str):
                yield node, key
        states = node.get("states")
        if isinstance(states, dict):
            for state in states.values():
                if isinstance(state, dict) and isinstance(state.get("title"), str):
                    yield state, "title"
        for child in node.get("children", []) if isinstance(node.get("children"), list) else []:
            yield from caption_slots(child)


def captions_of(root):
    """The captions of a scene file's tree, depth first (caption_slots)."""
    return [holder[key] for holder, key in caption_slots(root)]


def belongs_to_a_language(text):
    """A text with a letter outside its conversions ("%d", "%1$s") is written in a language;
    numbers, times, signs and page numbers ("1 / 2", "0:00", "+0", "%", "%02d:%02d") read the same
    in every one."""
    return any(ch.isalpha() for ch in CONVERSION.sub("", text))


def read_caption_tables(data_dir):
    """{English caption: its row} from the how-to table and every table of the captions folder.
    A row is {"en": text, language: text...}; a caption given twice stops the pack."""
    sources = [os.path.join(data_dir, *HOWTO_SOURCE)]
    folder = os.path.join(data_dir, *CAPTIONS_FOLDER)
    if os.path.isdir(folder):
        sources += [os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.endswith(".json")]
    captions = {}
    for src in sources:
        if not os.path.isfile(src):
            continue
        doc = read_json(src)
        rows = doc.get("captions") if isinstance(doc, dict) else None
        if not isinstance(rows, list):
            raise PackError('%s: {"captions": [...]} is needed' % src)
        for row in rows:
            if not isinstance(row, dict) or not all(isinstance(v, str) for v in row.values()) \
                    or not isinstance(row.get(FALLBACK_LANGUAGE), str):
                raise PackError('%s: each caption is {"%s": text, language: text...}' % (src, FALLBACK_LANGUAGE))
            if row[FALLBACK_LANGUAGE] in captions:
                raise PackError("%s: caption %r is given twice" % (src, row[FALLBACK_LANGUAGE]))
            captions[row[FALLBACK_LANGUAGE]] = (row, src)
    return captions


def read_scenes(data_dir, resources_dir):
    """(the scenes source, {scene path under Resources/: its scene file}, the paths "pending"
    names) for the scene files the source names that show a caption written in a language;
    (None, {}, set()) without a source."""
    src = os.path.join(data_dir, *SCENES_SOURCE)
    if not os.path.isfile(src):
        return None, {}, set()
    doc = read_json(src)
    if not isinstance(doc, dict):
        raise PackError("%s is not a JSON object" % src)
    zip_name, patterns, pending = doc.get("zip"), doc.get("scenes"), doc.get("pending", [])
    if not isinstance(zip_name, str) or ".zip" not in zip_name or "/" in zip_name:
        raise PackError('%s: "zip" is a file name holding ".zip"' % src)
    for key, value in (("scenes", patterns), ("pending", pending)):
        if not isinstance(value, list) or not all(isinstance(p, str) and p for p in value) or (key == "scenes" and not value):
            raise PackError('%s: "%s" is a list of scene-file patterns under the resources' % (src, key))
    scenes = {}
    waiting = set()
    for rel in walk_files(resources_dir) if os.path.isdir(resources_dir) else []:
        if not rel.endswith(SCENE_SUFFIX) or not any(fnmatch.fnmatchcase(rel, p) for p in patterns):
            continue
        scene = read_json(os.path.join(resources_dir, rel))
        if not isinstance(scene, dict) or not isinstance(scene.get("root"), dict):
            raise PackError("%s is not a scene file" % rel)
        if any(belongs_to_a_language(t) for t in captions_of(scene["root"])):
            scenes[rel] = scene
            if any(fnmatch.fnmatchcase(rel, p) for p in pending):
                waiting.add(rel)
    if not scenes:
        raise PackError("%s: no scene file with a caption matches %s in %s" % (src, patterns, resources_dir))
    return doc, scenes, waiting


def packaged_translation(path, scene, captions, english_row, tables_dir):
    """True for a title layout packaged in its language: a scene file under the title-layout
    folder of a language other than English ("title_kor/...") none of whose captions is English
    (a caption of the tables or of the English text table that the folder's language writes
    otherwise). Those layouts show before the first download, so they are written in the folder's
    language and no patch carries them; one still in English there is translated as any other
    file."""
    top = path.split("/", 1)[0]
    lang = next((k for k, v in LANGUAGES.items() if v[2] == top and k != FALLBACK_LANGUAGE), None)
    if lang is None:
        return False
    names = text_table_rows(os.path.join(tables_dir, lang, "string.csv"))

    def english(text):
        if text in captions:
            return captions[text][0].get(lang) != text
        row = english_row.get(text)
        return row is not None and (row >= len(names) or names[row] != text)
    return not any(english(t) for t in captions_of(scene["root"]) if belongs_to_a_language(t))


def translated_languages(data_dir):
    """The languages with a text folder of their own, the fallback aside."""
    return sorted(lang for lang in LANGUAGES if lang != FALLBACK_LANGUAGE
                  and os.path.isdir(os.path.join(data_dir, "gamedata", lang)))


def scene_captions(data_dir, resources_dir):
    """{patch path: zip bytes}: for each language with a text folder of its own but the fallback,
    every scene file the scenes source names, with its nodes, members and timelines as packaged
    and each caption in that language, zipped into the language's localized folder (the client
    unpacks it there, where its file lookup looks before the packaged files). A caption is looked
    up by its English text in the caption tables, else taken from the row of the language's text
    table that reads it in English (a game's name on its how-to page); one written in no language
    stays. A caption without its translation, or a table caption no scene file shows, stops the
    pack, but in a file the source lists as "pending", which stays as packaged (a line says so)
    until every caption of it has its translations. The title layouts packaged in a language
    (packaged_translation) stay out of every patch."""
    doc, scenes, pending = read_scenes(data_dir, resources_dir)
    if doc is None:
        return {}
    captions = read_caption_tables(data_dir)
    tables = os.path.join(data_dir, "gamedata")
    english = text_table_rows(os.path.join(tables, FALLBACK_LANGUAGE, "string.csv"))
    english_row = {}
    for row, text in enumerate(english):
        english_row.setdefault(text, row)
    languages = translated_languages(data_dir)
    names = {lang: text_table_rows(os.path.join(tables, lang, "string.csv")) for lang in languages}

    def translated(path, scene, lang):
        scene = json.loads(json.dumps(scene))
        for holder, key in caption_slots(scene["root"]):
            text = holder[key]
            if not belongs_to_a_language(text):
                continue
            row, _ = captions.get(text, ({}, None))
            local = row.get(lang)
            if not local and text in english_row and english_row[text] < len(names[lang]):
                local = names[lang][english_row[text]]
            if not local:
                raise PackError("%s: caption %r has no %s translation" % (path, text, lang))
            holder[key] = local
        return json.dumps(scene, ensure_ascii=False, separators=(",", ":")).encode("utf-8")

    # A pending file waits, as packaged, until every caption of it has its translations.
    waiting = set()
    for path in sorted(pending):
        for lang in languages:
            try:
                translated(path, scenes[path], lang)
            except PackError as e:
                sys.stderr.write("pack: %s stays as packaged for now: %s\n" % (path, str(e).split(": ", 1)[1]))
                waiting.add(path)
                break
    out = {}
    for lang in languages:
        members = {}
        for path, scene in sorted(scenes.items()):
            # English sessions alone read the English title layouts.
            if path in waiting or path.split("/", 1)[0] == LANGUAGES[FALLBACK_LANGUAGE][2] \
                    or packaged_translation(path, scene, captions, english_row, tables):
                continue
            members[path] = translated(path, scene, lang)
        out["%s/%s" % (LANGUAGES[lang][0], doc["zip"])] = zip_bytes(members)
    shown = {t for scene in scenes.values() for t in captions_of(scene["root"])}
    unused = sorted(set(captions) - shown) if languages else []
    if unused:
        raise PackError("%s: no scene file shows the caption %r" % (captions[unused[0]][1], unused[0]))
    return out


# --- the English texts a player can see -----------------------------------------------------

def json_texts(value, lang=FALLBACK_LANGUAGE):
    """The texts of a parsed JSON value written in a language, in the given language's part: a
    member named after another language ("kr": ...) is that language's, not the given one's."""
    others = set(LANGUAGES) - {lang}
    if isinstance(value, str):
        if belongs_to_a_language(value):
            yield value
    elif isinstance(value, list):
        for v in value:
            yield from json_texts(v, lang)
    elif isinstance(value, dict):
        for k, v in value.items():
            if k not in others:
                yield from json_texts(v, lang)


def table_texts(folder):
    """The texts of the string tables and JSON tables below a game-data folder."""
    out = set()
    for rel in walk_files(folder) if os.path.isdir(folder) else []:
        name = rel.rsplit("/", 1)[-1]
        path = os.path.join(folder, rel)
        if name in STRING_TABLES:
            out.update(t for t in text_table_rows(path) if belongs_to_a_language(t))
        elif name.endswith(".json"):
            out.update(json_texts(read_json(path)))
    return out


def paired_texts(english, other):
    """(English text, the other's text) of two JSON values of one shape, member by member and item
    by item (a language's copy of a game-data table beside the English one)."""
    if isinstance(english, str) and isinstance(other, str):
        yield english, other
    elif isinstance(english, list) and isinstance(other, list):
        for e, o in zip(english, other):
            yield from paired_texts(e, o)
    elif isinstance(english, dict) and isinstance(other, dict):
        for k, v in english.items():
            if k in other:
                yield from paired_texts(v, other[k])


def translations(data_dir, resources_dir, lang):
    """(English text, the language's text) of everything the language's player reads: its string
    tables row by row beside the English ones, its game-data tables beside the English ones of
    common/, the caption tables, the server's texts table and the title layouts packaged in it
    beside the English ones, caption by caption."""
    gamedata = os.path.join(data_dir, "gamedata")
    folder = os.path.join(gamedata, lang)
    for rel in walk_files(folder) if os.path.isdir(folder) else []:
        name = rel.rsplit("/", 1)[-1]
        if name in STRING_TABLES:
            english = os.path.join(gamedata, FALLBACK_LANGUAGE, rel)
            if not os.path.isfile(english):
                english = os.path.join(gamedata, "common", rel)
            if os.path.isfile(english):
                yield from zip(text_table_rows(english), text_table_rows(os.path.join(folder, rel)))
        elif name.endswith(".json") and os.path.isfile(os.path.join(gamedata, "common", rel)):
            yield from paired_texts(read_json(os.path.join(gamedata, "common", rel)), read_json(os.path.join(folder, rel)))
    for row, _ in read_caption_tables(data_dir).values():
        if isinstance(row.get(lang), str):
            yield row[FALLBACK_LANGUAGE], row[lang]
    texts = os.path.join(data_dir, "server", "texts.json")
    doc = read_json(texts) if os.path.isfile(texts) else {}
    for entry in doc.get("texts", []) if isinstance(doc, dict) and isinstance(doc.get("texts"), list) else []:
        if isinstance(entry, dict) and isinstance(entry.get(FALLBACK_LANGUAGE), str) and isinstance(entry.get(lang), str):
            yield entry[FALLBACK_LANGUAGE], entry[lang]
    own, english = LANGUAGES[lang][2], LANGUAGES[FALLBACK_LANGUAGE][2]
    for rel in walk_files(os.path.join(resources_dir, own)) if os.path.isdir(os.path.join(resources_dir, own)) else []:
        other = os.path.join(resources_dir, english, rel)
        if rel.endswith(SCENE_SUFFIX) and os.path.isfile(other):
            local, base = read_json(os.path.join(resources_dir, own, rel)), read_json(other)
            if all(isinstance(d, dict) and isinstance(d.get("root"), dict) for d in (local, base)):
                yield from zip(captions_of(base["root"]), captions_of(local["root"]))


def has_a_latin_word(text):
    """Two Latin letters in a row outside the conversions: a text the host reads words of (its
    words are runs of Latin letters)."""
    letters = 0
    for ch in CONVERSION.sub(" ", text):
        letters = letters + 1 if ch.isalpha() and "LATIN" in unicodedata.name(ch, "") else 0
        if letters == 2:
            return True
    return False


def data_names(data_dir):
    """The proper names the data gives, in every language: the item catalogue's characters (as the
    server's texts table translates them), the pets' and the cats' (each language's tables), and
    those of the names table (NAMES_SOURCE: the publisher's logo, a currency...), each of which must
    be shown by some English text of the data."""
    names = set()
    gamedata = os.path.join(data_dir, "gamedata")
    notification = os.path.join(data_dir, "server", "notification.json")
    script = read_json(notification).get("client-item-script", {}) if os.path.isfile(notification) else {}
    characters = script.get("character", []) if isinstance(script, dict) else []
    names.update(c["name"] for c in characters if isinstance(c, dict) and isinstance(c.get("name"), str))
    texts = os.path.join(data_dir, "server", "texts.json")
    doc = read_json(texts) if os.path.isfile(texts) else {}
    for entry in doc.get("texts", []) if isinstance(doc, dict) and isinstance(doc.get("texts"), list) else []:
        if isinstance(entry, dict) and entry.get(FALLBACK_LANGUAGE) in names:
            names.update(v for v in entry.values() if isinstance(v, str))
    for folder in ["common"] + sorted(LANGUAGES):
        pets = os.path.join(gamedata, folder, "s_petscript.json")
        if os.path.isfile(pets):
            rows = read_json(pets).get("Pet", [])
            names.update(p["Name"] for p in rows if isinstance(p, dict) and isinstance(p.get("Name"), str))
        care = os.path.join(gamedata, folder, "s_caresystem.json")
        if os.path.isfile(care):
            rows = read_json(care).get("catname", [])
            names.update(c["name"] for c in rows if isinstance(c, dict) and isinstance(c.get("name"), str))
    src = os.path.join(data_dir, *NAMES_SOURCE)
    if os.path.isfile(src):
        listed = read_json(src).get("names") if isinstance(read_json(src), dict) else None
        if not isinstance(listed, list) or not all(isinstance(n, str) and has_a_word(n) for n in listed):
            raise PackError('%s: {"names": [texts with a word]} is needed' % src)
        shown = english_data_texts(data_dir, None)
        for n in listed:
            if not any(n in t for t in shown):
                raise PackError("%s: no English text of the data shows the name %r" % (src, n))
        names.update(listed)
    return sorted(n for n in names if has_a_latin_word(n))


def english_data_texts(data_dir, resources_dir):
    """The texts of the English game-data archive (string tables and JSON tables), of the caption
    tables' English column and, with resources_dir, of the packaged scene files' captions (but the
    title layouts packaged in another language), and of the server's tables and notice (less
    members named after another language, "kr": ...), each only if written in a language."""
    gamedata = os.path.join(data_dir, "gamedata")
    english = table_texts(os.path.join(gamedata, "common")) | table_texts(os.path.join(gamedata, FALLBACK_LANGUAGE))
    captions = read_caption_tables(data_dir)
    english.update(t for t in captions if belongs_to_a_language(t))
    english_row = {t: n for n, t in enumerate(text_table_rows(os.path.join(gamedata, FALLBACK_LANGUAGE, "string.csv")))}
    for rel in walk_files(resources_dir) if resources_dir and os.path.isdir(resources_dir) else []:
        if rel.endswith(SCENE_SUFFIX):
            scene = read_json(os.path.join(resources_dir, rel))
            if isinstance(scene, dict) and isinstance(scene.get("root"), dict) \
                    and not packaged_translation(rel, scene, captions, english_row, gamedata):
                english.update(t for t in captions_of(scene["root"]) if belongs_to_a_language(t))
    served = [os.path.join(data_dir, "notice", "notification.json")]
    server_dir = os.path.join(data_dir, "server")
    if os.path.isdir(server_dir):
        served += [os.path.join(server_dir, n) for n in sorted(os.listdir(server_dir)) if n.endswith(".json")]
    for path in served:
        if os.path.isfile(path):
            english.update(json_texts(read_json(path)))
    return english


def english_texts(data_dir, resources_dir):
    """What the host needs to count the English a player of another language sees:
    {"en": the English data's texts with a Latin word (english_data_texts), "translated": {language:
    its texts that read otherwise than their English (translations), each with its conversions
    blanked and only if a Latin word is left, whose words are the language's own}, "names": the
    proper names of the data (data_names)}."""
    translated = {}
    for lang in translated_languages(data_dir):
        texts = {CONVERSION.sub(" ", local) for english, local in translations(data_dir, resources_dir, lang)
                 if local != english}
        translated[lang] = sorted(t for t in texts if has_a_latin_word(t))
    return dump_json({"en": sorted(t for t in english_data_texts(data_dir, resources_dir) if has_a_latin_word(t)),
                      "translated": translated, "names": data_names(data_dir)})


# --- output -------------------------------------------------------------------------------

def prepare_out(out_dir):
    """Empties a previous pack output; refuses a folder that is not one."""
    if os.path.isdir(out_dir):
        entries = os.listdir(out_dir)
        marker = os.path.join(out_dir, "_server", "manifest.json")
        if entries and not os.path.isfile(marker):
            raise PackError("%s is not empty and not a pack output; not touching it" % out_dir)
        for name in entries:
            p = os.path.join(out_dir, name)
            if os.path.isdir(p) and not os.path.islink(p):
                shutil.rmtree(p)
            else:
                os.remove(p)
    os.makedirs(out_dir, exist_ok=True)


def write_file(out_dir, rel, data, written):
    if rel in written:
        raise PackError("two sources write %s" % rel)
    written[rel] = md5_hex(data)
    path = os.path.join(out_dir, *rel.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def pack(data_dir, out_dir, word, version=VERSION, game_url=None, patch_url=None, resources_dir=None):
    """resources_dir: the packaged resources the scene files are read from (default: the
    "Resources" folder beside the data folder)."""
    if resources_dir is None:
        resources_dir = os.path.join(os.path.dirname(os.path.abspath(data_dir)), "Resources")
    config_plain = build_config(data_dir, game_url, patch_url)
    notice_plain = build_notice(data_dir)
    archives = {lang: zip_bytes(gamedata_members(data_dir, lang)) for lang in sorted(LANGUAGES)}
    made = scene_captions(data_dir, resources_dir)
    patch_files = {}
    lists = {lang: build_patch_list(data_dir, lang, patch_files, made) for lang in sorted(LANGUAGES)}
    english = english_texts(data_dir, resources_dir)

    prepare_out(out_dir)
    written = {}
    templates = {}
    for rel, plain in (("config.bin", config_plain), ("notification.bin", notice_plain)):
        write_file(out_dir, rel, cipher.scramble(plain, word), written)
        if TOKEN.encode() in plain:
            templates[rel] = {"scrambled": True}
    for lang, data in archives.items():
        write_file(out_dir, "%s/gamedata_%s.bin" % (version, lang), cipher.scramble(data, word), written)
    for lang, data in lists.items():
        write_file(out_dir, "%s/%s.json" % (version, LANGUAGES[lang][1]), data, written)
    for rel in sorted(patch_files):
        write_file(out_dir, "%s/%s" % (version, rel), patch_files[rel], written)

    static_dir = os.path.join(data_dir, "static")
    if os.path.isdir(static_dir):
        for rel in walk_files(static_dir):
            if rel.split("/", 1)[0] == "_server":
                raise PackError("static/_server is reserved")
            with open(os.path.join(static_dir, rel), "rb") as f:
                data = f.read()
            write_file(out_dir, rel, data, written)
            if TOKEN.encode() in data:
                templates[rel] = {"scrambled": False}

    server_dir = os.path.join(data_dir, "server")
    if os.path.isdir(server_dir):
        for name in sorted(os.listdir(server_dir)):
            if name.endswith(".json"):
                doc = read_json(os.path.join(server_dir, name))
                write_file(out_dir, "_server/tables/" + name, dump_json(doc), written)

    write_file(out_dir, "_server/english_texts.json", english, written)

    manifest = {"version": version, "templates": templates,
                "languages": {lang: {"archive": "%s/gamedata_%s.bin" % (version, lang),
                                     "patch_list": "%s/%s.json" % (version, LANGUAGES[lang][1])}
                              for lang in sorted(LANGUAGES)},
                "files": dict(sorted(written.items()))}
    path = os.path.join(out_dir, "_server", "manifest.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(dump_json(manifest))
    return manifest


def main(argv=None):
    ap = argparse.ArgumentParser(description="Packs data/ into the content the local server serves.")
    ap.add_argument("--data", required=True, help="the data folder")
    ap.add_argument("--out", required=True, help="output folder (emptied first)")
    ap.add_argument("--keys", help="key file (default: <data>/keys/keys.json)")
    ap.add_argument("--scramble-word", help="scrambling word in hex, overriding the key file")
    ap.add_argument("--version", default=VERSION, help="download folder (the app version text)")
    ap.add_argument("--game-url", help='game-server address written into every zone ("gameUrl")')
    ap.add_argument("--patch-url", help='content address written into every zone ("patchUrl")')
    ap.add_argument("--resources", help="the packaged resources the translated scene files come from "
                                        "(default: Resources beside the data folder)")
    args = ap.parse_args(argv)
    try:
        keys = args.keys or os.path.join(args.data, "keys", "keys.json")
        _, word = cipher.load_keys(keys)
        if args.scramble_word:
            word = cipher.parse_scramble_word(args.scramble_word)
        manifest = pack(args.data, args.out, word, args.version, args.game_url, args.patch_url, args.resources)
    except (PackError, cipher.CipherError) as e:
        sys.stderr.write("pack: %s\n" % e)
        return 1
    sys.stderr.write("pack: %d files in %s\n" % (len(manifest["files"]), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
