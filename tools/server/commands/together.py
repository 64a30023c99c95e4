"""Challenge rounds started from the friend list ("together").

- "startgame" with "fusn": the player challenges that friend to a round of "game". The friend
  must be a friend of the player (a player of the "friends" table or another account, never
  the player), else RESULT_NOT_FRIEND; a challenge of that game the player already sent to
  that friend answers RESULT_CHALLENGE_RUNNING. Either failure spends nothing. Otherwise the
  round starts as any other and the account's "challenges" gains {"game", "fusn", "cusn": "",
  "score": 0}. The retry mark "again" is accepted and changes nothing.
- "gameover" with "fusn": the round's score becomes that challenge's "score", and the reply
  carries the account's "challenges", since the client rebuilds its challenges from every reply
  that brings the friend ranking.

A lost reply is the fault switch "drop" with "cmd": "startgame".
"""

import sys

import handlers
from handlers import CommandError, int_param, text_param

RESULT_NOT_FRIEND = 11
RESULT_CHALLENGE_RUNNING = 13


def _challenges(acc):
    return sys.modules["commands.challenge"]._challenges(acc)


def _is_friend(state, acc, usn):
    return sys.modules["commands.purchase"]._is_friend(state, acc, usn)


def _sent(acc, game, fusn):
    for entry in _challenges(acc):
        if isinstance(entry, dict) and entry.get("game") == game and str(entry.get("fusn", "")) == fusn:
            return entry
    return None


def _wrap(name, wrapper):
    base = handlers.HANDLERS[name].func

    def wrapped(state, params):
        return wrapper(base, state, params)

    handlers.HANDLERS[name].func = wrapped


def _startgame(base, state, params):
    fusn = text_param(params, "fusn")
    if not fusn:
        return base(state, params)
    acc = state.session_account(params)
    game = int_param(params, "game", 0)
    if not _is_friend(state, acc, fusn):
        raise CommandError(RESULT_NOT_FRIEND, "that player is not a friend")
    if _sent(acc, game, fusn):
        raise CommandError(RESULT_CHALLENGE_RUNNING, "that challenge is already running")
    detail = base(state, params)
    if isinstance(detail, dict):
        _challenges(acc).append({"game": game, "fusn": fusn, "cusn": "", "score": 0})
    return detail


def _gameover(base, state, params):
    detail = base(state, params)
    fusn = text_param(params, "fusn")
    if not isinstance(detail, dict) or not fusn:
        return detail
    acc = state.session_account(params)
    entry = _sent(acc, int_param(params, "game", 0), fusn)
    if entry is not None:
        entry["score"] = int_param(params, "score", 0)
    detail["challenges"] = _challenges(acc)
    return detail


_wrap("startgame", _startgame)
_wrap("gameover", _gameover)
