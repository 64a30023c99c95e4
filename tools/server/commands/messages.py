"""The inbox on the stand-in server: "viewmessage" lists the account's messages, "checkmessage"
claims one (by "serial") or all, and answers with what the claim gave.

The account's "messages" start as a copy of the "messages" table's list (data/server/
messages.json) the first time the inbox is opened. Each entry is what "viewmessage" sends:
"msgkey" (its first letter is the kind), "msgvalue", "serial", "fusn", and optionally
"message", "contents" (a challenge's "f-coin", "f-score", "my-coin", "my-score", "bonus-coin"),
"cli_message_key" and "cli_message_value". An entry may also carry "reward": an object of the
amounts the claim adds ("addlife", "addcoin", "addcash", "addCharacter", "addlifetime",
"addPet", "cointime", "exptime", "scoretime" with "addtime", and "items": {code: count});
without one the kind decides (below). Members starting with "_" never leave the server.

"checkmessage" with "serial" = a message's serial claims it; "all" claims every life, friend's
request and lost challenge result (the kinds the client drops on a claim-all). The reply holds
the amounts added, the new balances ("life", "coin", "cash", "lifetime"), "inventory" and, for
a pet, "pet-serial". A serial that is not (or no longer) in the inbox answers
RESULT_NO_MESSAGE and changes nothing: a message is claimed once."""

import copy

from handlers import CommandError, command, text_param

RESULT_NO_MESSAGE = 31

# The kinds "all" claims: lives, friends' requests, lost challenge results.
ALL_LETTERS = ("L", "B", "D")
AMOUNT_KEYS = ("addlife", "addcash", "addcoin", "addCharacter", "addlifetime", "addPet",
               "cointime", "exptime", "scoretime", "addtime")
ITEM_CODES = {"5": 101, "6": 102, "7": 103, "8": 301, "9": 400}


def _messages(state, acc):
    listed = acc.get("messages")
    if not isinstance(listed, list):
        listed = copy.deepcopy(state.table("messages", {}).get("messages", []))
        acc["messages"] = listed
    return listed


def _letter(entry):
    key = entry.get("msgkey")
    return key[0] if isinstance(key, str) and key else ""


def _int(v):
    return v if isinstance(v, int) and not isinstance(v, bool) else 0


def _reward(entry):
    """The amounts a claim of the entry adds."""
    given = entry.get("reward")
    if isinstance(given, dict):
        return given
    letter, value = _letter(entry), _int(entry.get("msgvalue"))
    if letter == "L":
        return {"addlife": 1}
    if letter in ("A", "G"):
        return {"addcoin": value}
    if letter in ("D", "F"):
        contents = entry.get("contents") if isinstance(entry.get("contents"), dict) else {}
        return {"addcoin": _int(contents.get("my-coin")) + _int(contents.get("bonus-coin"))}
    if letter == "E":
        return {"addcoin": value}
    if letter == "M":
        return {"addcash": value}
    if letter == "T":
        return {"addPet": value}
    if letter in ITEM_CODES:
        return {"items": {str(ITEM_CODES[letter]): max(value, 1)}}
    return {}


def _apply(acc, reward, totals):
    for key in AMOUNT_KEYS:
        amount = _int(reward.get(key))
        if amount:
            totals[key] = totals.get(key, 0) + amount
    items = reward.get("items") if isinstance(reward.get("items"), dict) else {}
    inventory = acc.setdefault("inventory", {})
    for code, count in items.items():
        inventory[str(code)] = _int(inventory.get(str(code))) + _int(count)


def _new_pet(acc, code):
    pets = acc.get("pets")
    if not isinstance(pets, list):
        pets = acc["pets"] = []
    serial = max([_int(p.get("serial")) for p in pets if isinstance(p, dict)] +
                 [_int(acc.get("pet_last_serial"))]) + 1
    acc["pet_last_serial"] = serial
    pets.append({"serial": serial, "itemcode": code, "exp": 0, "coin_charged": 0, "last_coin_charge": 0})
    return serial


def public(entry):
    return {k: v for k, v in entry.items() if not k.startswith("_") and k != "reward"}


@command("viewmessage", session=True)
def viewmessage(state, params):
    acc = state.session_account(params)
    listed = [public(e) if isinstance(e, dict) else e for e in _messages(state, acc)]
    return {"messages": listed, "count": len(listed)}


@command("checkmessage", session=True)
def checkmessage(state, params):
    acc = state.session_account(params)
    serial = text_param(params, "serial")
    listed = _messages(state, acc)
    if serial == "all":
        claimed = [e for e in listed if isinstance(e, dict) and _letter(e) in ALL_LETTERS]
    else:
        claimed = [e for e in listed if isinstance(e, dict) and serial and str(e.get("serial")) == serial][:1]
        if not claimed:
            raise CommandError(RESULT_NO_MESSAGE, "no such message")
    totals = {}
    for entry in claimed:
        _apply(acc, _reward(entry), totals)
        listed.remove(entry)
    acc["life"] = _int(acc.get("life")) + totals.get("addlife", 0)
    acc["coin"] = _int(acc.get("coin")) + totals.get("addcoin", 0)
    acc["cash"] = _int(acc.get("cash")) + totals.get("addcash", 0)
    detail = dict(totals)
    detail.update({"life": acc["life"], "maxlife": _int(acc.get("maxlife")), "coin": acc["coin"],
                   "cash": acc["cash"], "inventory": copy.deepcopy(acc.get("inventory", {})), "now": state.now()})
    if totals.get("addlifetime"):
        acc["lifetime"] = max(_int(acc.get("lifetime")), state.now()) + totals["addlifetime"]
        detail["lifetime"] = acc["lifetime"]
    if totals.get("addPet"):
        detail["pet-serial"] = _new_pet(acc, totals["addPet"])
    if totals.get("addCharacter"):
        owned = acc.setdefault("charcterlist", [])
        if not any(isinstance(c, dict) and c.get("character") == totals["addCharacter"] for c in owned):
            owned.append({"character": totals["addCharacter"], "level": 1, "exp": 0})
    acc["unread-messages"] = len(listed)
    return detail
