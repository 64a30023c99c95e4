"""The daily points boxes: "event" with "type" "dailypoint-openbox".

The day's points are the roulette's ("rouletteGacha"."gachaPoint"); every 100 points not yet
spent make a box. A box pays BOX_COINS coins and spends 100 points; the reply carries "addcoin",
the balances "coin" and "cash", the roulette object and "dailypointused" (the points spent so
far today). Without a box left the answer is 7. The points belong to the day they were earned
on ("_dailypoint-day", taken as today when the account has none): asked on a later day, the
points and the spending are reset and the answer is 6."""

import copy
import sys

RESULT_DAY_CHANGED = 6
RESULT_NO_BOX = 7
POINTS_PER_BOX = 100
BOX_COINS = 100


def _day(now):
    return int(now) // 86400


def _points(acc):
    roulette = acc.get("rouletteGacha")
    if not isinstance(roulette, dict):
        return 0
    value = roulette.get("gachaPoint", 0)
    return value if isinstance(value, int) and value > 0 else 0


def open_box(state, acc, params):
    today = _day(state.now())
    day = acc.setdefault("_dailypoint-day", today)
    if day != today:
        acc["_dailypoint-day"] = today
        acc["_dailypoint-used"] = 0
        if isinstance(acc.get("rouletteGacha"), dict):
            acc["rouletteGacha"]["gachaPoint"] = 0
        return (RESULT_DAY_CHANGED, "the day's points have been reset")
    used = acc.get("_dailypoint-used", 0)
    if _points(acc) - used < POINTS_PER_BOX:
        return (RESULT_NO_BOX, "no box is left today")
    acc["_dailypoint-used"] = used + POINTS_PER_BOX
    acc["coin"] = acc.get("coin", 0) + BOX_COINS
    return {"addcoin": BOX_COINS, "coin": acc["coin"], "cash": acc.get("cash", 0),
            "rouletteGacha": copy.deepcopy(acc.get("rouletteGacha", {})), "dailypointused": acc["_dailypoint-used"]}


_event = sys.modules.get("commands.event")
if _event is not None:
    _event.EVENTS_WITH_STATE["dailypoint-openbox"] = open_box
