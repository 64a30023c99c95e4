"""The cat care commands of the stand-in server, on the account's "care" record (gauges "love",
"food", "clean" 0..100, "lastact", the cool-downs "nextact1" to "nextact5" as server times, and
"history", the groups of the last five acts) and its care bonus ("cc-bonus", "cc-bonustime",
"cc-love", "cc-tutorial"). Every reply carries "now" so the client moves the times onto its clock.

- "catcare/info": the gauges, "lastact" and the cool-downs.
- "catcare/act" "type" 1..5 (stroke, food, sleep, play, wash): refused (result 30) while the
  group cools down, unless "usecash" 1 pays the "care" table's price in rubies ("cash"; result 20
  when the balance does not cover it); "usecash" costs nothing once the cool-down is over. An act
  the cat does not take (play below 30 food or clean, food at 100 food, wash at 100 clean) answers
  "succeeded?" false and changes nothing but the history. A success moves the gauges by the
  table, starts the group's cool-down, pays "addexp" (added to the character in use: the reply
  carries its totals "exp" and "newlevel", and the lives, as "gameover" does), counts toward the
  daily care mission "cc-actmission" when it is the mission's act (the record in the reply, with
  "before-cleared" true when it was cleared before and false on the act that clears it), and takes part in the history; "combo" is
  confirmed ("comboSave" true, its reward paid once) only when that history ends with the combo's
  groups and the combo is not done yet. Unknown type: 400.
- "catcare/getbonus": the bonus (its value) once its time has come (result 11 before; with
  "tutorial" 1 it is always given): love full, a new bonus time.
- "catcare/cancelbonus": the bonus put back: love, food and clean as "cc-love", "cc-food",
  "cc-clean".
- "catcare/change" "character": an owned character's care state (the same record: one cat).
"""

import sys

import handlers
from handlers import CommandError, command, int_param

# The account module (loaded before this one: modules load in name order) turns the table's
# relative times into server times and catches up lives.
_account = sys.modules.get("commands.account")

CARE_KEYS = ("love", "food", "clean", "lastact", "nextact1", "nextact2", "nextact3", "nextact4", "nextact5")


def _number(value):
    return value if isinstance(value, int) and not isinstance(value, bool) and value >= 0 else 0


@command("catcare/info", session=True)
def catcare_info(state, params):
    if _account is not None:
        acc, now = _account.session_account(state, params)
    else:
        acc, now = state.session_account(params), state.now()
    care = acc.get("care") if isinstance(acc.get("care"), dict) else {}
    detail = {key: _number(care.get(key, 0)) for key in CARE_KEYS}
    detail["now"] = now
    return detail


RESULT_NOT_ENOUGH_CASH = 20
RESULT_COOLING = 30
RESULT_BONUS_NOT_YET = 11
RESULT_NOT_OWNED = 23
HISTORY = 5


def _session(state, params):
    if _account is not None:
        return _account.session_account(state, params)
    return state.session_account(params), state.now()


def _care(acc):
    care = acc.get("care")
    if not isinstance(care, dict):
        care = acc["care"] = {}
    for key in CARE_KEYS:
        care[key] = _number(care.get(key, 0))
    if not isinstance(care.get("history"), list):
        care["history"] = []
    return care


def _gauge(v):
    return max(0, min(100, v))


def _table(state):
    t = state.table("care", {})
    return t if isinstance(t, dict) else {}


def _allowed(care, group):
    if group == 3:
        return care["food"] >= 30 and care["clean"] >= 30
    if group == 1:
        return care["food"] != 100
    if group == 4:
        return care["clean"] != 100
    return True


def _combo_done(acc):
    done = acc.get("_care_combos")
    if not isinstance(done, list):
        done = acc["_care_combos"] = []
    return done


def _care_reply(care, now):
    detail = {key: care[key] for key in CARE_KEYS}
    detail["now"] = now
    return detail


@command("catcare/act", session=True)
def catcare_act(state, params):
    acc, now = _session(state, params)
    care = _care(acc)
    table = _table(state)
    groups = table.get("groups") or []
    kind = int_param(params, "type", 0)
    if not 1 <= kind <= 5 or kind > len(groups):
        raise CommandError(handlers.RESULT_BAD_REQUEST, "unknown care act")
    group = kind - 1
    key = "nextact%d" % kind
    reply_extra = {}
    if now <= care[key]:
        if int_param(params, "usecash", 0) != 1:
            raise CommandError(RESULT_COOLING, "this act is not ready yet")
        price = _number(table.get("usecash_price", 1))
        held = _number(acc.get("cash", 0))
        if held < price:
            raise CommandError(RESULT_NOT_ENOUGH_CASH, "not enough rubies")
        acc["cash"] = held - price
        reply_extra = {"addcash": -price, "cash": acc["cash"]}
    history = care["history"]
    history.append(group)
    del history[:-HISTORY]
    detail = dict(reply_extra)
    if not _allowed(care, group):
        detail.update(_care_reply(care, now))
        detail["succeeded?"] = False
        return detail
    row = groups[group] if isinstance(groups[group], dict) else {}
    care["love"] = _gauge(care["love"] + int(row.get("love", 0)))
    care["food"] = _gauge(care["food"] + int(row.get("food", 0)))
    care["clean"] = _gauge(care["clean"] + int(row.get("clean", 0)))
    care["lastact"] = now
    care[key] = now + max(0, int(row.get("cooldown", 0)))
    acc["cc-love"] = care["love"]
    detail.update(_care_reply(care, now))
    detail["succeeded?"] = True
    exp = _number(table.get("act_exp", 0))
    if exp:
        detail["addexp"] = exp
        detail.update(_experience(acc, exp))
        if _account is not None:
            detail.update(_account.life_fields(acc, now))
    mission = _count_act_mission(acc, group)
    if mission is not None:
        detail["cc-actmission"] = mission
    combo = int_param(params, "combo", 0)
    if combo:
        detail["comboSave"] = False
        for entry in table.get("combos") or []:
            if not isinstance(entry, dict) or entry.get("index") != combo:
                continue
            wanted = entry.get("groups") or []
            done = _combo_done(acc)
            if combo not in done and wanted and history[-len(wanted):] == wanted:
                done.append(combo)
                care["history"] = []
                amount = _number(entry.get("amount", 0))
                reward = entry.get("reward")
                if reward == "coin":
                    acc["coin"] = _number(acc.get("coin", 0)) + amount
                elif reward == "cash":
                    acc["cash"] = _number(acc.get("cash", 0)) + amount
                    detail["addcash"] = amount
                    detail["cash"] = acc["cash"]
                elif reward == "love":
                    care["love"] = _gauge(care["love"] + amount)
                    acc["cc-love"] = detail["love"] = care["love"]
                detail["comboSave"] = True
                detail["isAllClear"] = len(done) >= len(table.get("combos") or [])
                detail["coin"] = _number(acc.get("coin", 0))
            break
    return detail


def _experience(acc, exp):
    """Adds an act's experience to the character in use; the reply carries the totals the client
    takes ("exp", "newlevel" when a level was reached), as the round end's does."""
    ch = _account.current_character(acc) if _account is not None else None
    if ch is None:
        return {"exp": 0, "newlevel": 0}
    before = ch.get("level", 1) if isinstance(ch.get("level", 1), int) else 1
    ch["exp"] = _number(ch.get("exp", 0)) + exp
    ch["level"] = _account.level_of(ch["exp"])
    return {"exp": ch["exp"], "newlevel": ch["level"] if ch["level"] > before else 0}


# The daily care mission's acts in the order the mission list names them (stroke, feed, wash,
# play, sleep), as care groups.
MISSION_ACT_GROUPS = (0, 1, 4, 3, 2)


def _count_act_mission(acc, group):
    """Counts a successful act toward the daily care mission when it is the mission's act. The
    client takes a record without "before-cleared" as cleared before, so the reply says it
    outright: false on the act that clears the mission (that reply brings the lobby's message),
    true after; the record then keeps the mark, so the login's copy does not bring it again."""
    rec = acc.get("cc-actmission")
    if not isinstance(rec, dict) or rec.get("rewarded"):
        return None
    act = rec.get("act")
    if not isinstance(act, int) or not 0 <= act < len(MISSION_ACT_GROUPS) or MISSION_ACT_GROUPS[act] != group:
        return None
    was_cleared = bool(rec.get("cleared"))
    target = _number(rec.get("target", 1)) or 1
    rec["count"] = min(target, _number(rec.get("count", 0)) + 1)
    if rec["count"] >= target:
        rec["cleared"] = True
    out = {k: v for k, v in rec.items() if k != "before-cleared"}
    out["before-cleared"] = was_cleared
    if rec.get("cleared"):
        rec["before-cleared"] = True
    return out


def _bonus_reply(acc, now):
    return {"cc-bonus": _number(acc.get("cc-bonus", 0)), "cc-bonustime": _number(acc.get("cc-bonustime", 0)),
            "cc-love": _number(acc.get("cc-love", 0)), "cc-tutorial": _number(acc.get("cc-tutorial", 0)),
            "now": now}


@command("catcare/getbonus", session=True)
def catcare_getbonus(state, params):
    acc, now = _session(state, params)
    care = _care(acc)
    table = _table(state)
    tutorial = int_param(params, "tutorial", 0) == 1
    if not tutorial and now < _number(acc.get("cc-bonustime", 0)):
        raise CommandError(RESULT_BONUS_NOT_YET, "the bonus is not ready yet")
    values = [v for v in table.get("bonus_values") or [10] if _number(v)]
    acc["cc-bonus"] = values[len(_combo_done(acc)) % len(values)] if values else 0
    acc["cc-bonustime"] = now + _number(table.get("bonus_seconds", 14400))
    care["love"] = 100
    acc["cc-love"] = 100
    if tutorial:
        acc["cc-tutorial"] = 1
    return _bonus_reply(acc, now)


@command("catcare/cancelbonus", session=True)
def catcare_cancelbonus(state, params):
    acc, now = _session(state, params)
    care = _care(acc)
    acc["cc-bonus"] = 0
    acc["cc-bonustime"] = 0
    detail = _bonus_reply(acc, now)
    detail.update({"cc-love": care["love"], "cc-food": care["food"], "cc-clean": care["clean"]})
    return detail


@command("catcare/change", session=True)
def catcare_change(state, params):
    acc, now = _session(state, params)
    code = int_param(params, "character", -1)
    owned = any(isinstance(c, dict) and c.get("character") == code for c in acc.get("charcterlist") or [])
    if not owned:
        raise CommandError(RESULT_NOT_OWNED, "this character is not owned")
    care = _care(acc)
    return _care_reply(care, now)
