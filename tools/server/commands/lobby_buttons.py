"""What the lobby's buttons fetch: "friendinfo" (a player's profile: the player's own with the
keys of the own profile popup, or a friend's from the "friends" table) and "invitees" (the
friends the player has invited and when, kept by invite.py). The inbox's "viewmessage" is in
messages.py."""

import copy
import sys

from handlers import command, names_another_player, text_param

_invite = sys.modules.get("commands.invite")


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
        detail["gamescores"] = _game_scores(acc)
        return detail
    record = state.table("friends", {}).get("players", {}).get(fusn)
    if not isinstance(record, dict):
        return (404, "no such player")
    return {"userid": fusn, "usn": fusn, "character": record.get("character", 1), "score": record.get("score", 0),
            "score-best": record.get("score-best", 0), "maxscore": _int(record.get("score-best", 0)),
            "weeklymaxscore": _int(record.get("score", 0)), "level": _int(record.get("level", 1)),
            "gamescores": _friend_game_scores(record)}


def _game_scores(acc):
    every = sys.modules.get("commands.everyrank")
    return every.game_scores(acc) if every is not None else []


def _friend_game_scores(record):
    """A friend's best games: the "games" scores of the friends table, by game type."""
    games = record.get("games") if isinstance(record.get("games"), dict) else {}
    out = []
    for key, score in sorted(games.items()):
        if str(key).isdigit() and isinstance(score, int) and score > 0:
            out.append({"game": int(key), "score": score})
    return out


@command("invitees", session=True)
def invitees(state, params):
    acc = state.session_account(params)
    if names_another_player(acc, params):
        return (400, "the request names another player")
    return _invite.invitees(state, acc) if _invite else {"invitees": []}
