"""The seven-day attendance board: "attend7".

The account keeps "attend7-phase" (day x 10 + cell, 0 before the first claim) and the two
routes: "attend7-phase-route1", the last phase claimed on days 1 to 3, and
"attend7-phase-route2", the last one on days 4 to 7. A claim names the next day's cell; on
days 3 and 6 only the cell of the branch taken the day before is open. One claim a day: a
second one the same day is refused, and the login of that day no longer carries the phase, so
the client does not show the board again until the next day. Once the week's end
("attend7-end", months from 0) has passed, the login leaves the phase out and claims fail.

An account with "attend7-tree" (the "tree" of the game data's "s_attendance.json") plays the
data-driven board instead: a claim must be a child of the cell claimed last (the first cell,
key 11, before any), and it is kept in route 1 before the join day (the last day with one
cell), in route 2 after it.

The rewards of a day come from the "attendance" table ("rewards", by day, cells alike), with
the defaults below; the reply carries what was added and the new balances.
"""

import calendar
import sys

from handlers import CommandError, command, int_param

RESULT_NOT_ALLOWED = 31
RESULT_ALREADY_TODAY = 32

_DEFAULT_REWARDS = {
    "1": {"addcoin": 500}, "2": {"addcash": 1}, "3": {"addcoin": 1000}, "4": {"addlife": 3},
    "5": {"addcoin": 1500, "addcash": 1}, "6": {"premium-pet-coupon": True}, "7": {"new-character": 2},
}


def _day(now):
    return int(now) // 86400


def claimed_today(acc, now):
    return acc.get("_attend7_day") == _day(now)


def allowed(phase, claim):
    """Whether claim is the next cell the board at phase lets the player take."""
    done, branch = phase // 10, phase % 10
    day, cell = claim // 10, claim % 10
    if done >= 7 or day != done + 1 or cell not in (1, 2):
        return False
    if day in (3, 6):
        return cell == branch
    return True


def tree_children(tree, phase):
    """The keys a data-driven board ("attend7-tree": the "tree" of its table) opens after
    phase: the first cell before any claim, else the claimed cell's "child" (a key or a list)."""
    if phase == 0:
        return [11]
    for cell in tree:
        if isinstance(cell, dict) and cell.get("key") == phase:
            child = cell.get("child", [])
            keys = child if isinstance(child, list) else [child]
            return [k for k in keys if isinstance(k, int) and not isinstance(k, bool)]
    return []


def tree_route(tree, claim):
    """Which route a data-driven claim is kept in: 1 before the join day (the last day with a
    single cell), 2 after it, None on it."""
    days = {}
    for cell in tree:
        if isinstance(cell, dict) and isinstance(cell.get("key"), int):
            days[cell["key"] // 10] = days.get(cell["key"] // 10, 0) + 1
    joins = [day for day, count in days.items() if count == 1]
    join = max(joins) if joins else 0
    day = claim // 10
    return 1 if day < join else 2 if day > join else None


def _moment(value):
    """Seconds (UTC) of an "attend7-begin"/"attend7-end" object (month from 0), or None."""
    if not isinstance(value, dict):
        return None
    try:
        parts = [int(value.get(k, 0)) for k in ("year", "month", "day", "hour", "minute")]
        return calendar.timegm((parts[0], parts[1] + 1, parts[2], parts[3], parts[4], 0))
    except (TypeError, ValueError, OverflowError):
        return None


def running(acc, now):
    """The board stays until the end of the week's last minute has passed; without an end it
    stays."""
    end = _moment(acc.get("attend7-end"))
    return end is None or now < end + 60


def login_fields(acc, now, detail):
    """The login carries the phase only while the event runs and today's cell is still open;
    the data-driven board's tree is the server's own."""
    detail.pop("attend7-tree", None)
    if claimed_today(acc, now) or not running(acc, now):
        detail.pop("attend7-phase", None)


def _account_and_now(state, params):
    account = sys.modules.get("commands.account")
    if account is not None:
        return account.session_account(state, params)
    return state.session_account(params), state.now()


@command("attend7", session=True)
def attend7(state, params):
    acc, now = _account_and_now(state, params)
    if not running(acc, now):
        raise CommandError(RESULT_NOT_ALLOWED, "the attendance event does not run")
    if claimed_today(acc, now):
        raise CommandError(RESULT_ALREADY_TODAY, "today's attendance is already taken")
    phase = acc.get("attend7-phase", 0)
    phase = phase if isinstance(phase, int) and not isinstance(phase, bool) else 0
    claim = int_param(params, "phase", 0)
    tree = acc.get("attend7-tree")
    tree = tree if isinstance(tree, list) else None
    if not (claim in tree_children(tree, phase) if tree is not None else allowed(phase, claim)):
        raise CommandError(RESULT_NOT_ALLOWED, "that cell is not open")
    rewards = state.table("attendance", {}).get("rewards", _DEFAULT_REWARDS)
    reward = rewards.get(str(claim // 10), {}) if isinstance(rewards, dict) else {}
    addcoin = int(reward.get("addcoin", 0))
    addcash = int(reward.get("addcash", 0))
    addlife = int(reward.get("addlife", 0))
    character = int(reward.get("new-character", 0))
    acc["coin"] = acc.get("coin", 0) + addcoin
    acc["cash"] = acc.get("cash", 0) + addcash
    acc["life"] = acc.get("life", 0) + addlife
    if character:
        owned = acc.setdefault("charcterlist", [])
        if not any(isinstance(c, dict) and c.get("character") == character for c in owned):
            owned.append({"character": character, "level": 1, "exp": 0})
    acc["attend7-phase"] = claim
    route = tree_route(tree, claim) if tree is not None else (1 if claim <= 39 else 2)
    if route is not None:
        acc["attend7-phase-route%d" % route] = claim
    acc["_attend7_day"] = _day(now)
    return {"addcoin": addcoin, "addcash": addcash, "addlife": addlife,
            "premium-pet-coupon": bool(reward.get("premium-pet-coupon", False)),
            "new-character": character, "coin": acc["coin"], "cash": acc["cash"],
            "life": acc["life"], "maxlife": acc.get("maxlife", 5), "now": now}
