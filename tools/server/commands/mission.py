"""The mission list's reward claims: "getreward" (the daily score mission) and the "event" types
of the other missions ("dailyplay", "playall", "attendance", "play6", "cc-act", "cc-bonus",
"pet-mission" with "mission" buy, getcoin or level10, and "bingo"), added to the event module's
EVENTS table.

Each claim reads the mission from the account the server keeps for the session ("bsid"). Only a
mission that is cleared and not yet rewarded pays, once: the reply carries "addcoin", "addcash"
and the balances "coin" and "cash" (a pet mission also its new "pet-mission-<name>" record). A
mission that is no longer cleared (its count was reset, e.g. by a new day or week) answers 6; one
already paid answers 7."""

import sys

from handlers import RESULT_BAD_REQUEST, command, text_param

RESULT_RESET = 6
RESULT_ALREADY_RECEIVED = 7

# Coins and cash of each claim.
REWARDS = {
    "today_score": (300, 0),
    "dailyplay": (200, 0),
    "playall": (3000, 0),
    "attendance": (0, 5),
    "play6": (600, 0),
    "cc-act": (100, 0),
    "cc-bonus": (0, 3),
    "bingo": (0, 10),
}
# The games the all-games mission counts.
PLAYALL_GAMES = 12
PET_MISSIONS = {"buy": "pet-mission-buy", "getcoin": "pet-mission-getcoin", "level10": "pet-mission-level10"}


def _scored(acc):
    return sum(1 for r in acc.get("ranking", []) if isinstance(r, dict) and r.get("score", 0) > 0)


def _record(acc, key):
    value = acc.get(key)
    if not isinstance(value, dict):
        value = {}
        acc[key] = value
    return value


def _flag_mission(key, cleared):
    """A mission kept as a record with "rewarded"; cleared(record, acc) says whether it is done."""

    def state(acc):
        rec = _record(acc, key)
        if rec.get("rewarded"):
            return 2, None
        return (1 if cleared(rec, acc) else 0), lambda: rec.__setitem__("rewarded", True)

    return state


def _weekly_flag(flag, needed):
    def state(acc):
        if acc.get(flag):
            return 2, None
        return (1 if _scored(acc) >= needed else 0), lambda: acc.__setitem__(flag, True)

    return state


STATES = {
    "today_score": _flag_mission("daily-mission", lambda r, a: bool(r.get("cleared"))),
    "dailyplay": _flag_mission("dailyplay", lambda r, a: r.get("count", 0) >= 3),
    "attendance": _flag_mission("attendance", lambda r, a: r.get("count", 0) >= 7),
    "cc-act": _flag_mission("cc-actmission", lambda r, a: bool(r.get("cleared")) or r.get("count", 0) >= r.get("target", 1)),
    "cc-bonus": _flag_mission("cc-bonusmission", lambda r, a: bool(r.get("cleared")) or r.get("count", 0) >= r.get("target", 1)),
    "play6": _weekly_flag("play6rewarded", 6),
    "playall": _weekly_flag("playallrewarded", PLAYALL_GAMES),
}


def _pay(acc, coin, cash, extra=None):
    acc["coin"] = acc.get("coin", 0) + coin
    acc["cash"] = acc.get("cash", 0) + cash
    reply = {"addcoin": coin, "addcash": cash, "coin": acc["coin"], "cash": acc["cash"]}
    reply.update(extra or {})
    return reply


def claim(acc, name):
    state, mark = STATES[name](acc)
    if state == 0:
        return (RESULT_RESET, "the mission was reset")
    if state == 2:
        return (RESULT_ALREADY_RECEIVED, "the reward was already received")
    mark()
    coin, cash = REWARDS[name]
    return _pay(acc, coin, cash)


def _pet_mission(acc, params):
    key = PET_MISSIONS.get(text_param(params, "mission"))
    if key is None:
        return (RESULT_BAD_REQUEST, "unknown pet mission")
    rec = _record(acc, key)
    current, nxt = rec.get("current", 0), rec.get("next", 0)
    if nxt <= 0:
        return (RESULT_ALREADY_RECEIVED, "every step was received")
    if current < nxt:
        return (RESULT_RESET, "the mission was reset")
    steps = [s for s in acc.get(key + "-script", []) if isinstance(s, dict)]
    step = next((s for s in steps if s.get("count") == nxt), {})
    later = [s.get("count", 0) for s in steps if s.get("count", 0) > nxt]
    rec["rewarded"] = rec.get("rewarded", 0) + 1
    rec["next"] = min(later) if later else 0
    return _pay(acc, step.get("reward-coin", 0), step.get("reward-cash", 0), {key: dict(rec)})


def _bingo(acc, params):
    lockin = _record(acc, "lockin_event")
    if lockin.get("bingo") != "Y":
        return (RESULT_ALREADY_RECEIVED, "no bingo reward is pending")
    lockin["bingo"] = "N"
    coin, cash = REWARDS["bingo"]
    return _pay(acc, coin, cash)


@command("getreward", session=True)
def getreward(state, params):
    return claim(state.session_account(params), "today_score")


def _claim_event(name):
    return lambda acc, params: claim(acc, name)


_event = sys.modules.get("commands.event")
if _event is not None:
    for _name in ("dailyplay", "playall", "attendance", "play6", "cc-act", "cc-bonus"):
        _event.EVENTS[_name] = _claim_event(_name)
    _event.EVENTS["pet-mission"] = _pet_mission
    _event.EVENTS["bingo"] = _bingo
