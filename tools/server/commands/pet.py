"""Pets on the stand-in server: what a round does to the pet in use.

The pets themselves, the pet book and "pet-list" go out with "login" as the starting account
holds them (data/server/account.json). The rules here follow the client's pet script, read from
the same file the game-data archive is packed from (data/gamedata/common/s_petscript.json):

- "startgame" gets "petEffects": the item-effect codes ("Effect") of the pet in use.
- "gameover" gets "pet" for the pet in use: its exp grown by the "pet" table's "exp_per_round"
  plus one per "exp_per_score" points, "newlevel" when that crosses a level of the client's
  experience table (0 otherwise), "addexp", and its charge brought up to the round's end
  ("coin_charged" capped at the charge time of its grade pair and level, "last_coin_charge" =
  now). With a "pickup" member in the "pet" table the reply also carries
  "premiumPetPickUpTime": the period ends "seconds" after the round, "endtime" its UTC breakdown
  (month from 0, weekday 1 = Sunday to 7 = Saturday).

The account module's "startgame" and "gameover" stay as they are; this module wraps them, so
the round rules and the pet rules live side by side.
"""

import json
import os
import time

import handlers

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "gamedata",
                      "common", "s_petscript.json")

# The client's pet experience table: level L + 1 begins at PET_EXP[L].
PET_EXP = [0, 10, 30, 50, 70, 100, 150, 200, 250, 300]

_script_cache = {}


def script():
    """The pet script as a dict ({} when it is missing or broken)."""
    if "script" not in _script_cache:
        try:
            with open(SCRIPT, encoding="utf-8") as f:
                loaded = json.load(f)
        except (OSError, ValueError):
            loaded = {}
        _script_cache["script"] = loaded if isinstance(loaded, dict) else {}
    return _script_cache["script"]


def pet_record(index):
    for p in script().get("Pet", []):
        if isinstance(p, dict) and p.get("PetIndex") == index:
            return p
    return None


def pet_level(exp):
    for i in range(1, len(PET_EXP)):
        if PET_EXP[i] > exp:
            return i
    return len(PET_EXP)


def charge_time(index, level):
    """Seconds a pet of that index and level needs to fill its charge; None without a row."""
    rec = pet_record(index)
    if rec is None:
        return None
    grade, grade2 = rec.get("Grade", 1), rec.get("Grade2", 1)
    for row in script().get("ChargeCoin", []):
        if isinstance(row, dict) and row.get("Grade", 1) == grade and row.get("Grade2", 1) == grade2:
            coins = row.get("Coin", [])
            return int(row.get("Time", 0)) if 0 < min(level, 10) <= len(coins) else None
    return None


def current_pet(acc):
    serial = acc.get("pet_serial", 0)
    for p in acc.get("pets", []):
        if isinstance(p, dict) and serial and p.get("serial") == serial:
            return p
    return None


def pickup_period(end):
    t = time.gmtime(end)
    return {"enddate": end,
            "endtime": {"year": t.tm_year, "month": t.tm_mon - 1, "day": t.tm_mday, "hour": t.tm_hour,
                        "minute": t.tm_min, "weekday": (t.tm_wday + 1) % 7 + 1}}


def _wrap(name, extend):
    base = handlers.HANDLERS[name].func

    def wrapped(state, params):
        detail = base(state, params)
        if isinstance(detail, dict):
            extend(state, params, detail)
        return detail

    handlers.HANDLERS[name].func = wrapped


def _startgame(state, params, detail):
    acc = state.session_account(params)
    pet = current_pet(acc)
    rec = pet_record(pet.get("itemcode")) if pet else None
    effects = rec.get("Effect", []) if rec else []
    detail["petEffects"] = [int(e) for e in effects if isinstance(e, int) and not isinstance(e, bool)]


def _gameover(state, params, detail):
    acc = state.session_account(params)
    now = state.now()
    table = state.table("pet", {})
    pet = current_pet(acc)
    if pet is not None:
        score = max(0, int(detail.get("game_score", 0)))
        add = int(table.get("exp_per_round", 0)) + score // max(1, int(table.get("exp_per_score", 1000)))
        before = pet_level(int(pet.get("exp", 0)))
        pet["exp"] = int(pet.get("exp", 0)) + add
        after = pet_level(pet["exp"])
        full = charge_time(pet.get("itemcode"), after)
        last = int(pet.get("last_coin_charge", 0))
        charged = int(pet.get("coin_charged", 0))
        if full is not None and 0 < last <= now:
            charged = min(charged + (now - last), full)
        pet["coin_charged"] = charged
        pet["last_coin_charge"] = now
        detail["pet"] = {"serial": pet.get("serial"), "exp": pet["exp"], "addexp": add,
                         "newlevel": after if after > before else 0,
                         "coin_charged": charged, "last_coin_charge": now}
    pickup = table.get("pickup")
    if isinstance(pickup, dict) and int(pickup.get("seconds", 0)) > 0:
        detail["premiumPetPickUpTime"] = pickup_period(now + int(pickup["seconds"]))
    detail["now"] = now


_wrap("startgame", _startgame)
_wrap("gameover", _gameover)
