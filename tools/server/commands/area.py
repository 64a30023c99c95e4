"""The stand-in server's regional competition.

Regions are the "Area" indexes of data/gamedata/common/s_area.json. An account joins one with
"area/change" ("region"; its "katalk-name" and "katalk-picture" are kept for its row): the first
choice is the current region at once, a later different one becomes the next region (from next
week), choosing the current region again drops a pending move. An unknown region answers
RESULT_BAD_REGION. The reply carries "area-region", "area_next_region" and "area-ranking".

"area/ranking": "userlist" of my region, best first: every player of the "friends" table (a
record may name its "area"; without one it competes everywhere; "show_info" 0 hides its profile),
the accounts of that region and me, each with "userid", "usn", "name", "pic", "show_info",
"score" (this week), "character" and "pet_itemcode"; "ranking" is my rank (0 without a region).

"login" carries "area" (the competition runs) with "area-region", "area_next_region" and
"area-ranking".
"""

import json
import os

from handlers import CommandError, HANDLERS, command, int_param, text_param

RESULT_BAD_REGION = 400
_AREA_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "gamedata",
                          "common", "s_area.json")


def _int(v):
    return v if isinstance(v, int) and not isinstance(v, bool) and v >= 0 else 0


def regions():
    try:
        with open(_AREA_FILE, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return set()
    return {_int(a.get("Index")) for a in data.get("Area", []) if isinstance(a, dict) and _int(a.get("Index")) > 0}


def _base_url(state):
    return getattr(state, "base_url", "") or "http://127.0.0.1"


def _week(acc):
    return max(_int(acc.get("_weekscore", 0)), _int(acc.get("_everyscore", 0)))


def competitors(state, acc):
    """(usn, row) of my region's players, best first (equal scores by usn)."""
    region = _int(acc.get("_area", 0))
    if region == 0:
        return []
    out = {}
    for usn, r in state.table("friends", {}).get("players", {}).items():
        if not isinstance(r, dict) or r.get("area", region) != region:
            continue
        out[usn] = {"userid": usn, "usn": usn, "name": usn, "pic": _base_url(state) + "/profile/" + usn + ".png",
                    "show_info": 0 if r.get("show_info", 1) == 0 else 1, "score": _int(r.get("score")),
                    "character": _int(r.get("character", 1)), "pet_itemcode": _int(r.get("pet_itemcode"))}
    for usn, other in list(state.accounts.items()) + [(acc.get("_usn"), acc)]:
        if not usn or not isinstance(other, dict) or _int(other.get("_area", 0)) != region:
            continue
        out[usn] = {"userid": usn, "usn": usn, "name": other.get("_area_name") or usn,
                    "pic": other.get("_area_picture", ""), "show_info": 1, "score": _week(other),
                    "character": _int(other.get("character", 1)), "pet_itemcode": 0}
    return sorted(out.items(), key=lambda item: (-item[1]["score"], item[0]))


def my_rank(state, acc):
    for i, (usn, _) in enumerate(competitors(state, acc)):
        if usn == acc.get("_usn"):
            return i + 1
    return 0


def _state(state, acc):
    return {"area-region": _int(acc.get("_area", 0)), "area_next_region": _int(acc.get("_area_next", 0)),
            "area-ranking": my_rank(state, acc)}


@command("area/ranking", session=True)
def area_ranking(state, params):
    acc = state.session_account(params)
    return {"userlist": [row for _, row in competitors(state, acc)], "ranking": my_rank(state, acc)}


@command("area/change", session=True)
def area_change(state, params):
    acc = state.session_account(params)
    region = int_param(params, "region", 0)
    if region not in regions():
        raise CommandError(RESULT_BAD_REGION, "no such region")
    name, picture = text_param(params, "katalk-name"), text_param(params, "katalk-picture")
    if name:
        acc["_area_name"] = name[:64]
    if picture.startswith(("http://", "https://")):
        acc["_area_picture"] = picture[:512]
    current = _int(acc.get("_area", 0))
    if current == 0:
        acc["_area"] = region
        acc["_area_next"] = 0
    elif region == current:
        acc["_area_next"] = 0
    else:
        acc["_area_next"] = region
    return _state(state, acc)


def _login(state, params, detail):
    acc = state.accounts.get(text_param(params, "usn"))
    if not isinstance(acc, dict):
        return
    detail["area"] = 1
    detail.update(_state(state, acc))


def install():
    handler = HANDLERS.get("login")
    if handler is None:
        return
    base = handler.func

    def wrapped(state, params):
        detail = base(state, params)
        if isinstance(detail, dict):
            _login(state, params, detail)
        return detail

    handler.func = wrapped


# "login" is registered by commands/account.py, which is imported first.
install()
