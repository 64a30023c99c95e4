"""The stand-in server's all-player ranking beyond the weekly pages of commands/weekrank.py.

Every player the server knows (the "friends" table and the accounts that played here) is ranked
by this week's score (of an account: its best round of the week, "_everyscore", kept by
"gameover", or the weekly race's "_weekscore" when that is higher). "login" and "gameover" carry "everyRank" with "myRank" (my rank and top
percentage); "gameover"'s page is the one that holds me.

"every/game/paging": one game's ranking ("game" 1 to 40; the friends' "games" scores or their
weekly score, mine from the account's per-game "ranking"), PAGE_SIZE to a page; "page_num"
from 1, "my_rank" 1 for the page that holds me (and last week's standing). A game outside 1 to
40 or a page below 1 answers RESULT_BAD_PAGE. "every/yearweek/paging": last week's ranking by
"score-lastweek", same paging. "weeklygame": "ranking" of me and the named friends ("fusn") in
one game. "every/mission": a ranking mission for the standing sent ("percentage", "rank",
"score"): reach MISSION_STEP more points by midnight for coins, or rubies from the top percent;
it is kept in the account's "every-rank-mission" (the login reply carries it).
"""

import copy

from handlers import CommandError, HANDLERS, command, int_param, list_param, text_param

RESULT_BAD_PAGE = 400
PAGE_SIZE = 20
MISSION_STEP = 5000
MISSION_COINS = 3000
MISSION_RUBIES = 3


def _int(v):
    return v if isinstance(v, int) and not isinstance(v, bool) and v >= 0 else 0


def _base_url(state):
    return getattr(state, "base_url", "") or "http://127.0.0.1"


def _friends(state):
    players = state.table("friends", {}).get("players", {})
    return {usn: r for usn, r in players.items() if isinstance(r, dict)}


def _game_score(acc, game):
    for row in acc.get("ranking", []):
        if isinstance(row, dict) and row.get("game") == game:
            return _int(row.get("score"))
    return 0


def _field(state, acc, score_of_friend, score_of_account):
    """(usn, score, character, pet) of every known player, me with my own score."""
    out = {}
    for usn, r in _friends(state).items():
        out[usn] = (score_of_friend(r), _int(r.get("character", 1)), _int(r.get("pet_itemcode", 0)))
    for usn, other in state.accounts.items():
        out[usn] = (score_of_account(other), _int(other.get("character", 1)), 0)
    me = acc.get("_usn")
    if me:
        out[me] = (score_of_account(acc), _int(acc.get("character", 1)), 0)
    # A player sits below those already on the same score.
    return sorted(out.items(), key=lambda item: (-item[1][0], item[0] == me, item[0]))


def _rows(ranked, state, start, count=PAGE_SIZE):
    total = max(len(ranked), 1)
    rows = []
    for i, (usn, (score, character, pet)) in enumerate(ranked[start:start + count]):
        rank = start + i + 1
        rows.append({"userid": usn, "katalk_name": usn,
                     "katalk_picture": _base_url(state) + "/profile/" + usn + ".png",
                     "character": character, "pet": pet, "pet_itemcode": pet, "rank": rank, "score": score,
                     "percentage": round(rank * 100.0 / total, 1)})
    return rows


def _page(ranked, state, acc, params):
    page = int_param(params, "page_num", 0)
    if page < 1:
        raise CommandError(RESULT_BAD_PAGE, "no such ranking page")
    if int_param(params, "my_rank", 0) == 1:
        for i, (usn, _) in enumerate(ranked):
            if usn == acc.get("_usn"):
                page = i // PAGE_SIZE + 1
    first = (page - 1) * PAGE_SIZE
    return {"currentPage": page, "hasNextPage": len(ranked) > first + PAGE_SIZE,
            "everyRankScoreList": _rows(ranked, state, first)}


def _week(acc):
    return max(_int(acc.get("_weekscore", 0)), _int(acc.get("_everyscore", 0)))


def my_rank(state, acc):
    ranked = _field(state, acc, lambda r: _int(r.get("score")), _week)
    for i, (usn, _) in enumerate(ranked):
        if usn == acc.get("_usn"):
            return {"rank": i + 1, "percentage": round((i + 1) * 100.0 / len(ranked), 1)}
    return {"rank": 0, "percentage": 100.0}


@command("every/game/paging", session=True)
def every_game_paging(state, params):
    acc = state.session_account(params)
    game = int_param(params, "game", 0)
    if not 1 <= game <= 40:
        raise CommandError(RESULT_BAD_PAGE, "no such ranking page")
    ranked = _field(state, acc,
                    lambda r: _int((r.get("games") or {}).get(str(game), r.get("score", 0))),
                    lambda a: _game_score(a, game))
    detail = _page(ranked, state, acc, params)
    detail.update({"game": game, "now": state.now()})
    source = acc.get("everyRank") if isinstance(acc.get("everyRank"), dict) else {}
    if int_param(params, "my_rank", 0) == 1 and "my-before-yearweek-score" in source:
        detail["my-before-yearweek-score"] = source["my-before-yearweek-score"]
    return detail


@command("every/yearweek/paging", session=True)
def every_yearweek_paging(state, params):
    acc = state.session_account(params)
    ranked = _field(state, acc, lambda r: _int(r.get("score-lastweek")), lambda a: _int(a.get("score-lastweek")))
    detail = _page(ranked, state, acc, params)
    detail["now"] = state.now()
    return detail


@command("weeklygame", session=True)
def weeklygame(state, params):
    acc = state.session_account(params)
    game = int_param(params, "game", 0)
    if not 1 <= game <= 40:
        raise CommandError(RESULT_BAD_PAGE, "no such game")
    friends = _friends(state)
    rows = [{"userid": acc.get("_usn", ""), "score": _game_score(acc, game),
             "character": _int(acc.get("character", 1)), "pet_itemcode": 1}]
    for fid in list_param(params, "fusn"):
        r = friends.get(fid) if isinstance(fid, str) else None
        if r is not None:
            rows.append({"userid": fid, "score": _int((r.get("games") or {}).get(str(game), r.get("score", 0))),
                         "character": _int(r.get("character", 1)), "pet_itemcode": _int(r.get("pet_itemcode", 1)) or 1})
    return {"game": game, "ranking": rows, "now": state.now()}


def last_week_ranking(state, acc, friend_ids):
    """Me and the named friends by last week's score: the "ranking" of "lastweek"."""
    friends = _friends(state)
    rows = [{"userid": acc.get("_usn", ""), "score": _int(acc.get("score-lastweek")),
             "character": _int(acc.get("character", 1)), "pet_itemcode": 1}]
    for fid in friend_ids:
        r = friends.get(fid) if isinstance(fid, str) else None
        if r is not None:
            rows.append({"userid": fid, "score": _int(r.get("score-lastweek")),
                         "character": _int(r.get("character", 1)), "pet_itemcode": _int(r.get("pet_itemcode", 1)) or 1})
    return rows


@command("every/mission", session=True)
def every_mission(state, params):
    acc = state.session_account(params)
    now = state.now()
    percentage = int_param(params, "percentage", 100)
    score = max(0, int_param(params, "score", 0))
    rubies = 0 <= percentage <= 1
    midnight = now - now % 86400 + 86400
    mission = {"type": "cash" if rubies else "coin", "mission_score": score + MISSION_STEP,
               "amount": MISSION_RUBIES if rubies else MISSION_COINS, "midnight": midnight, "now": now}
    acc["every-rank-mission"] = copy.deepcopy(mission)
    return {"mission": mission, "now": now}


def game_scores(acc):
    """The "gamescores" of "friendinfo": the player's best score of each game played."""
    return [{"game": r.get("game"), "score": _int(r.get("score"))} for r in acc.get("ranking", [])
            if isinstance(r, dict) and isinstance(r.get("game"), int) and _int(r.get("score")) > 0]


def _wrap(name, extend):
    handler = HANDLERS.get(name)
    if handler is None:
        return
    base = handler.func

    def wrapped(state, params):
        detail = base(state, params)
        if isinstance(detail, dict):
            extend(state, params, detail)
        return detail

    handler.func = wrapped


def _login(state, params, detail):
    acc = state.accounts.get(text_param(params, "usn"))
    if not isinstance(acc, dict):
        return
    every = detail.get("everyRank")
    if isinstance(every, dict):
        every["myRank"] = my_rank(state, acc)


def _gameover(state, params, detail):
    acc = state.session_account(params)
    # The week's best round; the weekly race of commands/boast.py keeps its own sum.
    acc["_everyscore"] = max(_int(acc.get("_everyscore", 0)), max(0, int_param(params, "score", 0)))
    ranked = _field(state, acc, lambda r: _int(r.get("score")), _week)
    page = _page(ranked, state, acc, {"page_num": "1", "my_rank": "1"})
    page["myRank"] = my_rank(state, acc)
    detail["everyRank"] = page


def install():
    _wrap("login", _login)
    _wrap("gameover", _gameover)


# "login" and "gameover" are registered by commands/account.py, which is imported first.
install()
