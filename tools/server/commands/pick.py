"""The daily pick: up to three gifts a day, each unlocked by the rounds played that day.

It runs for an account whose "dailyPick" is true (set it through the control path); the
others get "every-pick" with nothing possible, so the scripted rounds of every game, which end
by tapping OK buttons, never meet the board.

- The first ordinary round of a day unlocks step 1, the fifth step 2 and the ninth step 3
  (the board tells the player "4" and "8" more rounds). "gameover" of an ordinary round
  answers "every-pick": {"step", "pick-possible"}: the step on offer and whether it is still
  to be picked; once all three are picked the step is 4 and nothing is possible.
- "pick" (no parameters of its own) draws the gift of the step on offer and pays it once:
  {"pick": {"itemIdx", "item-reward"}}, gift 1-3 coins +50, +100, +1000; 4-6 premium
  ("cash") +1, +10, +20; 7-8 lives +1, +5. "item-reward" holds the new balances ("coin",
  "cash", "life", "maxlife", "nextlifecharge", "now"). A repeat for a step already paid
  answers the same gift and pays nothing (a client retrying after a lost reply). Without any
  step unlocked today it answers RESULT_NO_PICK.

The draw is seeded by player, day and step, so a run is repeatable. Faults ("result", "drop"
with "cmd": "pick") fail it.
"""

import random
import time

from handlers import CommandError, command

RESULT_NO_PICK = 41
UNLOCK_ROUNDS = (1, 5, 9)   # the day's round that unlocks steps 1, 2, 3

# gift index -> (balance key, amount, weight of the draw)
GIFTS = {
    1: ("coin", 50, 30), 2: ("coin", 100, 20), 3: ("coin", 1000, 3),
    4: ("cash", 1, 15), 5: ("cash", 10, 5), 6: ("cash", 20, 2),
    7: ("life", 1, 20), 8: ("life", 5, 5),
}


def _today(state):
    return time.strftime("%Y-%m-%d", time.gmtime(state.now()))


def _record(state, acc):
    """The account's pick record of today (a new day starts over)."""
    rec = acc.get("_pick")
    today = _today(state)
    if not isinstance(rec, dict) or rec.get("day") != today:
        rec = {"day": today, "rounds": 0, "paid": {}}
        acc["_pick"] = rec
    return rec


def _unlocked(rec):
    return sum(1 for r in UNLOCK_ROUNDS if rec["rounds"] >= r)


def every_pick(state, acc):
    """Counts an ordinary round and answers the "every-pick" object of its "gameover"."""
    if acc.get("dailyPick") is not True:
        return {"step": 1, "pick-possible": False}
    rec = _record(state, acc)
    rec["rounds"] += 1
    step = _unlocked(rec)
    if len(rec["paid"]) >= len(UNLOCK_ROUNDS):
        return {"step": 4, "pick-possible": False}
    return {"step": max(step, 1), "pick-possible": step >= 1 and str(step) not in rec["paid"]}


def _draw(acc, day, step):
    rng = random.Random("%s:%s:%d" % (acc.get("_usn", ""), day, step))
    gifts = sorted(GIFTS)
    return rng.choices(gifts, weights=[GIFTS[g][2] for g in gifts])[0]


def _reward(state, acc):
    now = state.now()
    return {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0), "life": acc.get("life", 0),
            "maxlife": acc.get("maxlife", 5), "nextlifecharge": acc.get("nextlifecharge", 0), "now": now}


@command("pick", session=True)
def pick(state, params):
    acc = state.session_account(params)
    rec = _record(state, acc)
    step = _unlocked(rec) if acc.get("dailyPick") is True else 0
    if step < 1:
        raise CommandError(RESULT_NO_PICK, "no gift to pick today")
    key = str(step)
    if key not in rec["paid"]:
        gift = _draw(acc, rec["day"], step)
        balance, amount, _ = GIFTS[gift]
        acc[balance] = acc.get(balance, 0) + amount
        if balance == "life" and acc["life"] >= acc.get("maxlife", 5):
            acc["nextlifecharge"] = 0
        rec["paid"][key] = gift
    return {"pick": {"itemIdx": rec["paid"][key], "item-reward": _reward(state, acc)}}
