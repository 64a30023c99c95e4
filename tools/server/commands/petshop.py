"""What the player does with pets on the stand-in server: draws, the draw from two pets, use,
sale, level-up and collecting the charge. Every command knows the player by "bsid" alone and
names a pet by "serial".

- "pet/buy" with a draw "method" ("coin", "milk", "ticket", "ticket_premium"): the "draw" table
  of the server's pet table gives the grade range, the currency and the full and discounted
  price. The discount applies only when "count" is above 1 and a full-price draw of that method
  has been recorded for the player. A ticket draw names the inbox message by "serial"; the
  player's "pet_tickets" ({serial, type}) must hold it with the method's ticket type, and it is
  used up. The owned-pet limit ("max_pets") refuses a draw once reached.
- "pet/buy" with method "pet" and "serial1", "serial2": two distinct owned pets, neither in use,
  are given up for the "pet" price; the new pet's grade is at most what the client script's
  "ComposeGradeMax" gives for the pair.
- "pet/select", "pet/sell" (not the pet in use; the client script's "SellPrice" by grade),
  "pet/levelup" (below level 10; "LevelupPrice" of the current level; the exp becomes the next
  level's start) and "pet/getcoin" (only with a full charge by this server's clock; pays the
  "ChargeCoin" coins of the pet's level and starts the charge again).

Only the pet in use charges: its "last_coin_charge" is when its count last moved; the others keep
their count as it was when they were put away. The new pet is picked at random among the client
script's pets of the allowed grades, under a serial no pet of the player ever had (a sold or
given-up pet's serial is not reused: the client would take the new pet for the old one).
"""

import random
import sys

import handlers
from handlers import CommandError, command, int_param, text_param

petrules = sys.modules["commands.pet"]   # loaded first: modules load in name order

RESULT_NO_PET = 40
RESULT_PET_IN_USE = 41
RESULT_PETS_FULL = 42
RESULT_SHORT = 43
RESULT_NOT_FULL = 44
RESULT_MAX_LEVEL = 45
RESULT_NO_TICKET = 46
RESULT_BAD_PAIR = 47
RESULT_BAD_METHOD = 48


def _pets(acc):
    pets = acc.get("pets")
    if not isinstance(pets, list):
        pets = acc["pets"] = []
    return pets


def _find(acc, serial):
    for p in _pets(acc):
        if isinstance(p, dict) and serial and p.get("serial") == serial:
            return p
    raise CommandError(RESULT_NO_PET, "no such pet")


def _record(pet):
    rec = petrules.pet_record(pet.get("itemcode"))
    return rec if rec is not None else {}


def _level(pet):
    return petrules.pet_level(int(pet.get("exp", 0)))


def _charge_row(pet):
    """(seconds, coins) of a full charge at the pet's level; None without a row."""
    rec = _record(pet)
    grade, grade2, level = rec.get("Grade", 1), rec.get("Grade2", 1), min(_level(pet), 10)
    for row in petrules.script().get("ChargeCoin", []):
        if isinstance(row, dict) and row.get("Grade", 1) == grade and row.get("Grade2", 1) == grade2:
            coins = row.get("Coin", [])
            if 0 < level <= len(coins):
                return int(row.get("Time", 0)), int(coins[level - 1])
    return None


def _bring_up(acc, pet, now):
    """Moves the charge of the pet in use up to now (capped at a full charge)."""
    if pet.get("serial") != acc.get("pet_serial"):
        return
    row = _charge_row(pet)
    last = int(pet.get("last_coin_charge", 0))
    if row is not None and 0 < last <= now:
        pet["coin_charged"] = min(int(pet.get("coin_charged", 0)) + (now - last), row[0])
    pet["last_coin_charge"] = now


def _pet_reply(state, pet):
    return {"serial": pet.get("serial"), "itemcode": pet.get("itemcode", 0), "exp": int(pet.get("exp", 0)),
            "coin_charged": int(pet.get("coin_charged", 0)),
            "last_coin_charge": int(pet.get("last_coin_charge", 0)), "now": state.now()}


def _spend(acc, currency, price):
    key = "coin" if currency == "coin" else "cash"
    if int(acc.get(key, 0)) < price:
        raise CommandError(RESULT_SHORT, "not enough " + ("coins" if key == "coin" else "rubies"))
    acc[key] = int(acc.get(key, 0)) - price


def _give_up(acc, pet):
    """Removes an owned pet; its serial is never handed out again."""
    acc["pet_last_serial"] = max(int(acc.get("pet_last_serial", 0)), int(pet.get("serial", 0)))
    _pets(acc).remove(pet)


def _new_pet(acc, low, high):
    choices = [p for p in petrules.script().get("Pet", [])
               if isinstance(p, dict) and isinstance(p.get("PetIndex"), int) and low <= p.get("Grade", 1) <= high]
    if not choices:
        raise CommandError(RESULT_BAD_METHOD, "no pet of those grades")
    code = random.choice(choices)["PetIndex"]
    serial = max([int(p.get("serial", 0)) for p in _pets(acc) if isinstance(p, dict)] +
                 [int(acc.get("pet_last_serial", 0))]) + 1
    acc["pet_last_serial"] = serial
    _pets(acc).append({"serial": serial, "itemcode": code, "exp": 0, "coin_charged": 0, "last_coin_charge": 0})
    book = acc.setdefault("pet_book", [])
    if isinstance(book, list) and not any(isinstance(b, dict) and b.get("itemcode") == code for b in book):
        book.append({"itemcode": code})
    return serial, code


def _count_mission(acc, key, amount):
    mission = acc.get(key)
    if isinstance(mission, dict):
        mission["current"] = int(mission.get("current", 0)) + amount
        return {key: mission}
    return {}


def _draw_table(state):
    table = state.table("pet", {}).get("draw", {})
    return table if isinstance(table, dict) else {}


@command("pet/buy", session=True)
def pet_buy(state, params):
    acc = state.session_account(params)
    method = text_param(params, "method")
    rule = _draw_table(state).get(method)
    if not isinstance(rule, dict) or method == "pet":
        raise CommandError(RESULT_BAD_METHOD, "unknown draw")
    if len(_pets(acc)) >= int(state.table("pet", {}).get("max_pets", 30)):
        raise CommandError(RESULT_PETS_FULL, "too many pets")
    low, high = rule.get("grades", [1, 4])
    if "ticket" in rule:
        ticket_serial = int_param(params, "serial", 0)
        tickets = acc.get("pet_tickets", [])
        ticket = next((t for t in tickets if isinstance(t, dict) and ticket_serial and t.get("serial") == ticket_serial
                       and t.get("type") == rule["ticket"]), None)
        if ticket is None:
            raise CommandError(RESULT_NO_TICKET, "no such ticket")
        tickets.remove(ticket)
    else:
        drawn = acc.setdefault("pet_full_draws", [])
        discounted = int_param(params, "count", 1) > 1 and method in drawn
        _spend(acc, rule.get("currency", "coin"), int(rule.get("discount" if discounted else "price", 0)))
        if not discounted and method not in drawn:
            drawn.append(method)
    serial, code = _new_pet(acc, low, high)
    detail = {"serial": serial, "itemcode": code, "coin": int(acc.get("coin", 0)), "cash": int(acc.get("cash", 0))}
    detail.update(_count_mission(acc, "pet-mission-buy", 1))
    return detail


def _buy_from_pets(state, params):
    acc = state.session_account(params)
    first, second = int_param(params, "serial1", 0), int_param(params, "serial2", 0)
    if first == second:
        raise CommandError(RESULT_BAD_PAIR, "two different pets are needed")
    pets = [_find(acc, first), _find(acc, second)]
    if acc.get("pet_serial") in (first, second):
        raise CommandError(RESULT_PET_IN_USE, "the pet in use cannot be given up")
    grades = [int(_record(p).get("Grade", 1)) for p in pets]
    rows = petrules.script().get("ComposeGradeMax", [])
    try:
        best = int(rows[grades[0] - 1]["result"][grades[1] - 1])
    except (IndexError, KeyError, TypeError, ValueError):
        best = 1
    rule = _draw_table(state).get("pet", {})
    _spend(acc, rule.get("currency", "coin"), int(rule.get("price", 0)))
    for p in pets:
        _give_up(acc, p)
    serial, code = _new_pet(acc, 1, max(best, 1))
    detail = {"serial": serial, "itemcode": code, "sacrifice1": first, "sacrifice2": second,
              "coin": int(acc.get("coin", 0))}
    detail.update(_count_mission(acc, "pet-mission-buy", 1))
    return detail


handlers.extend("pet/buy", lambda params: text_param(params, "method") == "pet", _buy_from_pets, session=True)


@command("pet/select", session=True)
def pet_select(state, params):
    acc = state.session_account(params)
    pet = _find(acc, int_param(params, "serial", 0))
    now = state.now()
    for other in _pets(acc):
        if isinstance(other, dict) and other.get("serial") == acc.get("pet_serial"):
            _bring_up(acc, other, now)
    acc["pet_serial"] = pet["serial"]
    pet["last_coin_charge"] = now
    detail = _pet_reply(state, pet)
    for key in ("life", "maxlife"):
        if key in acc:
            detail[key] = acc[key]
    return detail


@command("pet/sell", session=True)
def pet_sell(state, params):
    acc = state.session_account(params)
    pet = _find(acc, int_param(params, "serial", 0))
    if pet.get("serial") == acc.get("pet_serial"):
        raise CommandError(RESULT_PET_IN_USE, "the pet in use cannot be sold")
    grade = _record(pet).get("Grade", 1)
    price = next((int(r.get("price", 0)) for r in petrules.script().get("SellPrice", [])
                  if isinstance(r, dict) and r.get("grade") == grade), 0)
    _give_up(acc, pet)
    acc["coin"] = int(acc.get("coin", 0)) + price
    return {"serial": pet["serial"], "addcoin": price, "coin": acc["coin"]}


@command("pet/levelup", session=True)
def pet_levelup(state, params):
    acc = state.session_account(params)
    pet = _find(acc, int_param(params, "serial", 0))
    level = _level(pet)
    if level >= 10:
        raise CommandError(RESULT_MAX_LEVEL, "the pet is at the top level")
    price = next((int(r.get("price", 0)) for r in petrules.script().get("LevelupPrice", [])
                  if isinstance(r, dict) and r.get("current_level") == level), 0)
    _spend(acc, "coin", price)
    _bring_up(acc, pet, state.now())
    pet["exp"] = petrules.PET_EXP[level]
    detail = _pet_reply(state, pet)
    detail.update({"coin": acc["coin"], "cash": int(acc.get("cash", 0))})
    if _level(pet) == 10:
        detail.update(_count_mission(acc, "pet-mission-level10", 1))
    return detail


@command("pet/getcoin", session=True)
def pet_getcoin(state, params):
    acc = state.session_account(params)
    pet = _find(acc, int_param(params, "serial", 0))
    now = state.now()
    _bring_up(acc, pet, now)
    row = _charge_row(pet)
    if row is None or row[0] <= 0 or int(pet.get("coin_charged", 0)) < row[0]:
        raise CommandError(RESULT_NOT_FULL, "the charge is not full")
    pet["coin_charged"] = 0
    pet["last_coin_charge"] = now
    acc["coin"] = int(acc.get("coin", 0)) + row[1]
    detail = _pet_reply(state, pet)
    detail.update({"addcoin": row[1], "coin": acc["coin"]})
    detail.update(_count_mission(acc, "pet-mission-getcoin", row[1]))
    return detail
