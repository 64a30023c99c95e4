"""The roulette wheel that follows the hidden bonus game.

- "hiddengameover" (the round end module's, wrapped here) opens a wheel for the player: it plays
  for the coin items the server paid times the roulette's "bonusGameCoin", with no spin made.
  The reply that hands the offer out ("isGachaPopUpEnable", below) records the bonus round
  that "hiddengameover" may then report once.
- "roulette" with "type" 1, 2 or 3 is the next spin of the open wheel (the type must be one more
  than the spins made). From the second spin on it costs the rubies that the previous spin's
  reply named as "nextCash"; a player who cannot pay is refused and nothing changes. The scale is
  drawn from the account's "rewardScript" row of that spin (the first member of "1", "2" or "3",
  by sorted name as the client reads it); the first spin wins scale x (bonus + character
  level), a later one scale x what the wheel showed. The coin balance follows the wheel: a spin's
  win replaces the one before. The reply: "scale", "nextCash" (0 after the third), "userCoin",
  "userCash".
- "roulette" with "type" 0 takes the bonus plus the character level without spinning: once, and
  only before the first spin. After the third spin or a take the wheel is closed.
- The client's "coin" is a claim and never decides what is paid.
- "gameover" and the life-sending "message" carry the account's "rouletteGacha" ("gachaPoint"
  with the day's mission); its "isGachaPopUpEnable" goes out once, with the next of those
  replies.
"""

import copy
import importlib.util
import os
import random
import sys

import handlers
from handlers import CommandError, command, int_param

RESULT_NO_WHEEL = 60
RESULT_BAD_SPIN = 61
RESULT_SHORT_CASH = 62

SPINS = 3
# Rubies of spin 2 and spin 3 ("roulette" table "spin_cash" overrides).
SPIN_CASH = (5, 10)


def _roulette(acc):
    r = acc.get("rouletteGacha")
    return r if isinstance(r, dict) else {}


def _int(v, default=0):
    return v if isinstance(v, int) and not isinstance(v, bool) else default


def _level(acc):
    for c in acc.get("charcterlist", []):
        if isinstance(c, dict) and c.get("character") == acc.get("character"):
            return max(0, _int(c.get("level"), 1))
    return 0


def _row(acc, spin):
    """The scales of a spin's row, in order; [] when the script has none."""
    script = _roulette(acc).get("rewardScript")
    entry = script.get(str(spin)) if isinstance(script, dict) else None
    if isinstance(entry, dict) and entry:
        first = entry[sorted(entry)[0]]
    elif isinstance(entry, list) and entry:
        first = entry[0]
    else:
        return []
    scales = first.get("scales") if isinstance(first, dict) else None
    if not isinstance(scales, list):
        return []
    return [_int(s.get("scale")) for s in scales if isinstance(s, dict) and _int(s.get("scale")) > 0]


def _price(state, spin):
    """Rubies of spin 2 or 3; 0 for the first spin and past the last."""
    prices = state.table("roulette", {}).get("spin_cash", SPIN_CASH)
    if spin < 2 or spin > SPINS or not isinstance(prices, (list, tuple)) or len(prices) < spin - 1:
        return 0
    return max(0, _int(prices[spin - 2]))


def _open_wheel(acc, paid_items):
    bonus = max(0, paid_items) * max(0, _int(_roulette(acc).get("bonusGameCoin")))
    acc["_wheel"] = {"bonus": bonus, "spins": 0, "won": 0, "next_cash": 0, "closed": False}


def _require(name):
    """The command module of that name, loaded now when the name order has not come to it yet
    (this module wraps commands of modules that sort after it)."""
    modname = "commands." + name
    if modname not in sys.modules:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".py")
        spec = importlib.util.spec_from_file_location(modname, path)
        module = importlib.util.module_from_spec(spec)
        sys.modules[modname] = module
        spec.loader.exec_module(module)
    return sys.modules[modname]


def _wrap_hiddengameover():
    base = handlers.HANDLERS["hiddengameover"].func

    def wrapped(state, params):
        detail = base(state, params)
        if isinstance(detail, dict):
            _open_wheel(state.session_account(params), _int(detail.get("count")))
        return detail

    handlers.HANDLERS["hiddengameover"].func = wrapped


def _with_roulette(name):
    """The reply of the command carries the roulette's points and, once, its popup flag."""
    base = handlers.HANDLERS[name].func

    def wrapped(state, params):
        detail = base(state, params)
        if not isinstance(detail, dict):
            return detail
        roulette = _roulette(state.session_account(params))
        out = detail.get("rouletteGacha")
        if not isinstance(out, dict):
            # As the round end hands it out: the points with the day's mission and scripts.
            out = detail["rouletteGacha"] = copy.deepcopy(roulette)
        out.pop("isGachaPopUpEnable", None)
        if roulette.pop("isGachaPopUpEnable", False) is True:
            out["isGachaPopUpEnable"] = True
            # The entry the client shows for it leads to the round "hiddengameover" reports.
            sys.modules["commands.roundend"].offer_bonus_round(state.session_account(params))
        return detail

    handlers.HANDLERS[name].func = wrapped


@command("roulette", session=True)
def roulette(state, params):
    acc = state.session_account(params)
    wheel = acc.get("_wheel")
    if not isinstance(wheel, dict) or wheel.get("closed"):
        raise CommandError(RESULT_NO_WHEEL, "There is no roulette to play")
    spin = int_param(params, "type", -1)
    coin = _int(acc.get("coin"))
    if spin == 0:
        if wheel["spins"] > 0:
            raise CommandError(RESULT_BAD_SPIN, "The roulette has been spun")
        paid = wheel["bonus"] + _level(acc)
        wheel["closed"] = True
        acc["coin"] = coin + paid
        return {"userCoin": acc["coin"], "coin": paid}
    if spin != wheel["spins"] + 1 or spin > SPINS:
        raise CommandError(RESULT_BAD_SPIN, "Not the next spin of this roulette")
    row = _row(acc, spin)
    if not row:
        raise CommandError(RESULT_NO_WHEEL, "The roulette has no scales for this spin")
    price = wheel["next_cash"] if spin > 1 else 0
    cash = _int(acc.get("cash"))
    if price > cash:
        raise CommandError(RESULT_SHORT_CASH, "Not enough rubies for this spin")
    scale = random.choice(row)
    won = scale * (wheel["bonus"] + _level(acc)) if spin == 1 else scale * wheel["won"]
    acc["cash"] = cash - price
    acc["coin"] = coin - wheel["won"] + won
    wheel.update(spins=spin, won=won, next_cash=_price(state, spin + 1), closed=spin == SPINS)
    return {"scale": scale, "nextCash": wheel["next_cash"], "userCoin": acc["coin"], "userCash": acc["cash"],
            "coin": won}


_require("roundend")
_require("weekrank")
_wrap_hiddengameover()
for _name in ("gameover", "message"):
    _with_roulette(_name)
