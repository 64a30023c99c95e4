"""The two offers a round makes on the stand-in server, each for 5 rubies ("cash") of the
account's balance, charged at most once per round (the round "startgame" opened):

- "moretime" {"game"}: ten more seconds at time-up. The reply gives "coin" and "cash".
- "startgame2" {"item"}: one super item before the round; 201 gives the effects [5]
  (time), 204 [4] (start combo), 202 [3] (shield); any other code is refused. The reply
  gives "effects" and "cash".

A balance below the price is refused; a repeat within the round gets the first reply again
without a second charge. Both need the round to be open ("gameover" closes it)."""

import copy
import sys

from handlers import CommandError, command, int_param

_account = sys.modules.get("commands.account")

PRICE = 5
SUPER_ITEM_EFFECTS = {201: [5], 204: [4], 202: [3]}

RESULT_NO_CASH = 4
RESULT_BAD_ROUND = 7
RESULT_BAD_ITEM = 8


def _account_of(state, params):
    if _account is not None:
        return _account.session_account(state, params)[0]
    return state.session_account(params)


def _charge_once(acc, key, build):
    """The round's first reply under key, charging PRICE once; build(acc) makes the reply."""
    rnd = acc.get("_round")
    if not isinstance(rnd, dict):
        raise CommandError(RESULT_BAD_ROUND, "no round is open")
    done = rnd.setdefault("_offers", {})
    if key in done:
        return copy.deepcopy(done[key])
    if acc.get("cash", 0) < PRICE:
        raise CommandError(RESULT_NO_CASH, "not enough rubies")
    acc["cash"] = acc.get("cash", 0) - PRICE
    reply = build(acc)
    done[key] = copy.deepcopy(reply)
    return reply


@command("moretime", session=True)
def moretime(state, params):
    acc = _account_of(state, params)
    rnd = acc.get("_round")
    if isinstance(rnd, dict) and rnd.get("game") != int_param(params, "game", 0):
        raise CommandError(RESULT_BAD_ROUND, "not the open round's game")
    return _charge_once(acc, "moretime", lambda a: {"coin": a.get("coin", 0), "cash": a["cash"]})


@command("startgame2", session=True)
def startgame2(state, params):
    acc = _account_of(state, params)
    code = int_param(params, "item", 0)
    if code not in SUPER_ITEM_EFFECTS:
        raise CommandError(RESULT_BAD_ITEM, "not a super item")
    return _charge_once(acc, "startgame2",
                        lambda a: {"effects": list(SUPER_ITEM_EFFECTS[code]), "cash": a["cash"]})
