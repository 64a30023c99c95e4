"""What the lobby's buttons fetch: "friendinfo" (a player's profile: the player's own with the
keys of the own profile popup, or a friend's from the "friends" table) and "invitees" (the friends the invitation list offers). The
inbox's "viewmessage" is in messages.py."""

import copy

from handlers import command, text_param


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) and value >= 0 else 0


def own_profile(acc, usn):
    """The profile keys the own profile popup reads: the weekly medals, the week's and the
    all-time best score, the worn character with its exp and level, and the tournament medals."""
    scores = [_int(r.get("score")) for r in acc.get("ranking", []) if isinstance(r, dict)]
    code = acc.get("character", 1)
    worn = next((c for c in acc.get("charcterlist", []) if isinstance(c, dict) and c.get("character") == code), {})
    profile = {"usn": usn, "character": code, "exp": _int(worn.get("exp")), "level": _int(worn.get("level", 1)),
               "weeklymaxscore": _int(acc.get("weeklymaxscore", max(scores, default=0))),
               "maxscore": _int(acc.get("maxscore", max(scores, default=0)))}
    for key in ("m1", "m2", "m3"):
        profile[key] = _int(acc.get(key, 0))
    if isinstance(acc.get("tour-medals"), dict):
        profile["tour-medals"] = copy.deepcopy(acc["tour-medals"])
    return profile


@command("friendinfo", session=True)
def friendinfo(state, params):
    acc = state.session_account(params)
    fusn = text_param(params, "fusn")
    if not fusn:
        return (400, "fusn missing")
    if fusn == acc.get("_usn"):
        detail = own_profile(acc, fusn)
        detail.update({"userid": fusn, "ranking": acc.get("ranking", []), "charcterlist": acc.get("charcterlist", []),
                       "pets": acc.get("pets", [])})
        return detail
    record = state.table("friends", {}).get("players", {}).get(fusn)
    if not isinstance(record, dict):
        return (404, "no such player")
    return {"userid": fusn, "usn": fusn, "character": record.get("character", 1), "score": record.get("score", 0),
            "score-best": record.get("score-best", 0), "maxscore": _int(record.get("score-best", 0)),
            "weeklymaxscore": _int(record.get("score", 0)), "level": _int(record.get("level", 1))}


@command("invitees", session=True)
def invitees(state, params):
    state.session_account(params)
    return {"invitees": state.table("lobby", {}).get("invitees", [])}
