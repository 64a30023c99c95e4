"""The stand-in server's tournament: today's game, registered scores, medals and the hall of fame.

The account's "tour" (data/server/account.json) is the running tournament: today's "game", the
registered "score" (0 before the first entry), the standing "percentage" (present once a score
is registered), the coins won ("bonus") and the day's end ("tonight12pm"). "tour-medals" counts
the medals won, "earlier-tour" is the tournament that ended with its "ranking" of friends.

"tournament/signup" ("game", "score") registers a round's score of today's game: the first
entry is free, a later one costs "entry_cash" rubies (1). A game that is not today's, a score
not above the registered one or a missing tournament answers RESULT_NOT_REGISTRABLE; too few
rubies RESULT_NO_CASH. The standing is the share of the friends (with a score of today's game)
that the new score does not beat, at least 1 %. The reply carries "cash", "tour" and
"tour-medals".

"halloffame": "ranking", the medal counts ("m1" to "m5") of every friend of the "friends"
table (a record may give "tour-medals") and of me, most medals of the highest kind first.

"login" carries "tour-result" ("url", the prize page, and "msg", the finished message).
"""

import copy
import sys

from handlers import CommandError, HANDLERS, command, int_param


def session_account(state, params):
    # The account module turns the table's relative times into server times.
    account = sys.modules.get("commands.account")
    if account is not None:
        return account.session_account(state, params)
    return state.session_account(params), state.now()

RESULT_NOT_REGISTRABLE = 410
RESULT_NO_CASH = 411
ENTRY_CASH = 1
_KINDS = ("m1", "m2", "m3", "m4", "m5")


def _int(v):
    return v if isinstance(v, int) and not isinstance(v, bool) and v >= 0 else 0


def _medals(record):
    m = record.get("tour-medals") if isinstance(record, dict) else None
    m = m if isinstance(m, dict) else {}
    return {k: _int(m.get(k)) for k in _KINDS}


def standing(state, game, score):
    """Top percentage of score among the friends' scores of the game (1 to 100)."""
    scores = []
    for r in state.table("friends", {}).get("players", {}).values():
        games = r.get("games", {}) if isinstance(r, dict) else {}
        s = _int(games.get(str(game))) if isinstance(games, dict) else 0
        if s > 0:
            scores.append(s)
    above = sum(1 for s in scores if s > score)
    return max(1, (100 * (above + 1)) // (len(scores) + 1))


@command("tournament/signup", session=True)
def signup(state, params):
    acc, _ = session_account(state, params)
    tour = acc.get("tour")
    game = int_param(params, "game", 0)
    score = int_param(params, "score", 0)
    if not isinstance(tour, dict) or _int(tour.get("game")) == 0 or game != _int(tour.get("game")):
        raise CommandError(RESULT_NOT_REGISTRABLE, "not today's tournament game")
    registered = _int(tour.get("score"))
    if score <= registered:
        raise CommandError(RESULT_NOT_REGISTRABLE, "the score does not beat the registered one")
    cost = int(state.table("tournament", {}).get("entry_cash", ENTRY_CASH)) if registered else 0
    if cost and _int(acc.get("cash")) < cost:
        raise CommandError(RESULT_NO_CASH, "not enough rubies")
    acc["cash"] = _int(acc.get("cash")) - cost
    tour["score"] = score
    tour["percentage"] = standing(state, game, score)
    return {"cash": acc["cash"], "tour": copy.deepcopy(tour), "tour-medals": _medals(acc)}


@command("halloffame", session=True)
def halloffame(state, params):
    acc, _ = session_account(state, params)
    rows = []
    for usn, r in state.table("friends", {}).get("players", {}).items():
        rows.append(dict({"userid": usn, "usn": usn}, **_medals(r)))
    me = acc.get("_usn") or ""
    if me:
        rows.append(dict({"userid": me, "usn": me}, **_medals(acc)))
    rows.sort(key=lambda row: tuple(-row[k] for k in _KINDS) + (row["userid"],))
    return {"ranking": rows}


def _login(state, params, detail):
    base = getattr(state, "base_url", "") or "http://127.0.0.1"
    detail.setdefault("tour-result", {"url": base + "/tour/prize", "msg": ""})


def install():
    handler = HANDLERS.get("login")
    if handler is None:
        return
    inner = handler.func

    def wrapped(state, params):
        detail = inner(state, params)
        if isinstance(detail, dict):
            _login(state, params, detail)
        return detail

    handler.func = wrapped


# "login" is registered by commands/account.py, which is imported first.
install()
