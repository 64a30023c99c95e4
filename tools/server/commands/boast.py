"""Brags on the stand-in server: "boast-check", "boast" and the weekly race of "gameover".

- "boast-check" ("fusn": a friend of the "friends" table or a player of this server): answers
  "isPossible", true while the account's timeline reward offers a paid brag ("timeLine" ->
  "boastSend" true) that has not been paid yet. An unknown friend answers RESULT_NO_FRIEND.
- "boast" records a brag: "count" (the brag popup: how many friends, 1 to 100) or "fusn" (the
  overtaken friend popup: the friend passed). A "fusn" brag pays the offered reward
  ("timeLine" -> "boastSendReward" coins) once and turns the offer off; later ones pay
  nothing. The reply carries the balances, what was paid ("addcoin") and the account's
  "rouletteGacha" (the daily points the client takes from it). Neither key, a count out of
  range or an unknown friend answers handlers.RESULT_BAD_REQUEST / RESULT_NO_FRIEND.
- "gameover": when the account holds "weeklyRace" true (set through the control path), the round's score is added to the
  player's weekly score and the reply carries the weekly "ranking" of the player and every
  player of the "friends" table (the rows the client ranks its app friends by) and the
  account's "timeLine"; so a round can pass a friend. Without the flag nothing changes.
"""

import copy
import sys

import handlers
from handlers import CommandError, command, int_param, text_param

_account = sys.modules.get("commands.account")

RESULT_NO_FRIEND = 31
MAX_COUNT = 100


def _known_friend(state, fid):
    players = state.table("friends", {}).get("players", {})
    return bool(fid) and (isinstance(players.get(fid), dict) or fid in state.accounts)


def _offer(acc):
    reward = acc.get("timeLine")
    return reward if isinstance(reward, dict) else {}


@command("boast-check", session=True)
def boast_check(state, params):
    acc = state.session_account(params)
    fid = text_param(params, "fusn")
    if not _known_friend(state, fid):
        raise CommandError(RESULT_NO_FRIEND, "no such friend")
    return {"isPossible": _offer(acc).get("boastSend") is True}


@command("boast", session=True)
def boast(state, params):
    acc = state.session_account(params)
    fid = text_param(params, "fusn")
    paid = 0
    if fid:
        if not _known_friend(state, fid):
            raise CommandError(RESULT_NO_FRIEND, "no such friend")
        offer = _offer(acc)
        if offer.get("boastSend") is True:
            paid = max(0, int(offer.get("boastSendReward", 0)))
            offer["boastSend"] = False
            acc["coin"] = acc.get("coin", 0) + paid
        acc.setdefault("_boasted", []).append(fid)
    else:
        count = int_param(params, "count", 0)
        if count < 1 or count > MAX_COUNT:
            raise CommandError(handlers.RESULT_BAD_REQUEST, "count out of range")
        acc["_boastCount"] = acc.get("_boastCount", 0) + count
    detail = {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0), "addcoin": paid}
    if isinstance(acc.get("rouletteGacha"), dict):
        detail["rouletteGacha"] = copy.deepcopy(acc["rouletteGacha"])
    return detail


def _wrap_gameover():
    base = handlers.HANDLERS["gameover"].func

    def wrapped(state, params):
        acc = state.session_account(params)
        detail = base(state, params)
        if not isinstance(detail, dict) or acc.get("weeklyRace") is not True or _account is None:
            return detail
        acc["_weekscore"] = acc.get("_weekscore", 0) + max(0, int_param(params, "score", 0))
        friends = sorted(state.table("friends", {}).get("players", {}))
        detail["ranking"] = _account.weekly_ranking(state, acc.get("_usn", ""), acc, friends)
        detail["now"] = state.now()
        if isinstance(acc.get("timeLine"), dict):
            detail["timeLine"] = copy.deepcopy(acc["timeLine"])
        return detail

    handlers.HANDLERS["gameover"].func = wrapped


_wrap_gameover()
