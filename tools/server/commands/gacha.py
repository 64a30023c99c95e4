"""The capsule gacha machines on the stand-in server: "gacha" draws a capsule, and the machine
offers that "gachaInfo" (commands/shopoffers.py) lists.

The machines are out of service: an account sees them only while its switch "gachaMachines" is
true (set it through the control path); otherwise "gachaInfo" lists none and "gacha" answers
RESULT_CLOSED. Each machine of the "gacha" table (data/server/gacha.json) keeps its counts per
account in the server's own "_gacha" member: "limit" (the key prize left), "totalLimit" (draws
left on a normal machine), "leftNumber" (draws left in an anniversary machine's opening) and
"nextTime" (when an anniversary machine opens; the table's value is seconds after the account's
first look).

"gacha" {"gacha": name, "again": 1 for a repeated draw}: a normal machine draws while
"totalLimit" is not 0, an anniversary one while "leftNumber" is not 0 and its "nextTime" has
come (RESULT_CLOSED otherwise); the draw costs "price" rubies, "price-again" with "again"
(RESULT_NOT_ENOUGH_CASH when short; nothing changes then). The prize is drawn by weight, the key
prize only while "limit" is not 0. Coins, rubies and hearts are granted at once; a pet (by the
refer "index" drawn from the prize's "pets") and the key character go to the inbox, and then
the reply carries "unread-messages". The reply: "itemIdx", "index", the machine's counts with
"now", and "coin", "cash", "life"."""

import random
import sys

from handlers import CommandError, command, int_param, text_param

RESULT_NOT_ENOUGH_CASH = 20
RESULT_CLOSED = 30
SWITCH = "gachaMachines"
COUNTS = ("limit", "totalLimit", "leftNumber", "nextTime")


def _int(v):
    return v if isinstance(v, int) and not isinstance(v, bool) else 0


def _machines(state):
    machines = state.table("gacha", {}).get("machines")
    return machines if isinstance(machines, dict) else {}


def _counts(state, acc, name, machine):
    """The account's counts of the machine, started from the table at the first look."""
    kept = acc.get("_gacha")
    if not isinstance(kept, dict):
        kept = acc["_gacha"] = {}
    counts = kept.get(name)
    if not isinstance(counts, dict):
        counts = {k: _int(machine.get(k)) for k in COUNTS}
        if counts["nextTime"]:
            counts["nextTime"] += state.now()
        kept[name] = counts
    return counts


def _is_anniversary(machine):
    return machine.get("type", "normal") != "normal"


def _is_open(state, machine, counts):
    if _is_anniversary(machine):
        return counts["leftNumber"] != 0 and counts["nextTime"] <= state.now()
    return counts["totalLimit"] != 0


def offers(state, acc):
    """The "gachaAllLimitCount" of "gachaInfo": every machine while the switch is on, else none."""
    if acc.get(SWITCH) is not True:
        return {}
    listed = {}
    for name, machine in _machines(state).items():
        if not isinstance(machine, dict):
            continue
        counts = _counts(state, acc, name, machine)
        listed[name] = {"type": machine.get("type", "normal"), "sequence": _int(machine.get("sequence")),
                        "event": _int(machine.get("event")), "price": _int(machine.get("price")),
                        "price-again": _int(machine.get("price-again")), "now": state.now(), **counts}
    return listed


def _draw(rng, machine, counts):
    key = _int(machine.get("keyIndex"))
    prizes = [p for p in machine.get("prizes", []) if isinstance(p, dict) and _int(p.get("weight")) > 0
              and (counts["limit"] > 0 or _int(p.get("itemIdx")) != key)]
    if not prizes:
        raise CommandError(RESULT_CLOSED, "the machine has nothing left to draw")
    pick = rng.randrange(sum(_int(p["weight"]) for p in prizes))
    for prize in prizes:
        pick -= _int(prize["weight"])
        if pick < 0:
            return prize
    return prizes[-1]


def _to_inbox(state, acc, prize, reward):
    inbox = sys.modules["commands.messages"]
    listed = inbox._messages(state, acc)
    serial = max([_int(m.get("serial")) for m in listed if isinstance(m, dict)] + [0]) + 1
    listed.insert(0, {"msgkey": "K1", "msgvalue": 0, "serial": serial, "fusn": "",
                      "message": prize.get("message", "A prize from the capsule machine."), "reward": reward})
    acc["unread-messages"] = len(listed)
    return len(listed)


@command("gacha", session=True)
def gacha(state, params):
    acc = state.session_account(params)
    name = text_param(params, "gacha")
    machine = _machines(state).get(name)
    if acc.get(SWITCH) is not True or not isinstance(machine, dict):
        raise CommandError(RESULT_CLOSED, "no such machine in service")
    counts = _counts(state, acc, name, machine)
    if not _is_open(state, machine, counts):
        raise CommandError(RESULT_CLOSED, "the machine is closed")
    price = _int(machine.get("price-again" if int_param(params, "again") == 1 else "price"))
    if _int(acc.get("cash")) < price:
        raise CommandError(RESULT_NOT_ENOUGH_CASH, "not enough rubies")
    draws = _int(acc.get("_gachaDraws"))
    prize = _draw(random.Random("%s:%s:%d" % (acc.get("usn", ""), name, draws)), machine, counts)
    acc["_gachaDraws"] = draws + 1
    acc["cash"] = _int(acc.get("cash")) - price
    if _is_anniversary(machine):
        counts["leftNumber"] -= 1
    else:
        counts["totalLimit"] -= 1
    item = _int(prize.get("itemIdx"))
    if item == _int(machine.get("keyIndex")):
        counts["limit"] = max(counts["limit"] - 1, 0)

    detail = {"itemIdx": item, "index": 0}
    pets = prize.get("pets")
    if isinstance(pets, dict) and pets:
        index = sorted(pets, key=int)[draws % len(pets)]
        detail["index"] = int(index)
        detail["unread-messages"] = _to_inbox(state, acc, prize, {"addPet": _int(pets[index])})
    elif isinstance(prize.get("inbox"), dict):
        detail["unread-messages"] = _to_inbox(state, acc, prize, prize["inbox"])
    for wallet, amount in (prize.get("grant") or {}).items():
        if wallet in ("coin", "cash", "life"):
            acc[wallet] = _int(acc.get(wallet)) + _int(amount)
    detail.update({k: counts[k] for k in COUNTS})
    detail.update({"now": state.now(), "coin": _int(acc.get("coin")), "cash": _int(acc.get("cash")),
                   "life": _int(acc.get("life"))})
    return detail
