"""The shop's commands: "buy" (coins and lives paid with rubies) and "linebalance" (rubies bought
at the store, confirmed).

"buy": "what" is "coin", "life" or "lifetime" and "howmuch" the catalogue amount of the pack
(coins, hearts, or days of unlimited hearts). The price is the server's own: the "milk-price"
of that pack in the catalogue this server hands out ("client-item-script" of the
"notification" table), never a figure from the client. A pack that is not on sale answers
RESULT_UNKNOWN_PACK, too few rubies RESULT_NOT_ENOUGH_CASH; nothing changes then. A running
shop bonus event ("bonus-event" of the account, until its "enddate") adds its percentage to
what is granted. Replies: "coin"/"addcoin", "life"/"maxlife"/"nextlifecharge"/"addlife", or
"lifetime"/"addlifetime" (seconds), with "cash" and "now".

"linebalance": "sku" and the store's record as "info" with its "signature" (the same checks as
"purchase": the store key's signature, a completed purchase, the record's product equal to
"sku"). The rubies are the account's ruby sale count for that product when a sale names it,
else the catalogue's ruby pack of that product, else the store table's "cash"; a special
package of the store table also grants its "coin" ("addcoin") and its "character"
("newcharacter", added unless owned). An order is
credited once: a resend by the same player after the credit answers 0 with the balances and
credits nothing (the client resends what it could not confirm); an order credited to anyone
else, or through "purchase", is refused with 409. The sale for players who have not bought yet
("nbu") ends with the first credit.
"""

import importlib.util
import math
import os
import sys

from handlers import CommandError, command, int_param, text_param

RESULT_UNKNOWN_PACK = 410
RESULT_NOT_ENOUGH_CASH = 20
RESULT_WRONG_PRODUCT = 400

KINDS = {"coin": ("coin", "coin"), "life": ("life", "life"), "lifetime": ("lifetime", "life")}
DAY = 86400


def _store():
    """The "purchase" module (its record checks and order registry), loaded once."""
    for name in ("commands.purchase", "purchase"):
        if name in sys.modules:
            return sys.modules[name]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "purchase.py")
    spec = importlib.util.spec_from_file_location("commands.purchase", path)
    module = importlib.util.module_from_spec(spec)
    sys.modules["commands.purchase"] = module
    spec.loader.exec_module(module)
    return module


def _catalogue(state):
    """The catalogue of the "notification" table, read only."""
    note = state.table_view("notification", {})
    script = note.get("client-item-script") if isinstance(note, dict) else None
    return script if isinstance(script, dict) else {}


def _number(v):
    return v if isinstance(v, int) and not isinstance(v, bool) else None


def _bonus_percent(state, acc, kind):
    ev = acc.get("bonus-event")
    if not isinstance(ev, dict):
        return 0
    end = _number(ev.get("enddate"))
    if end is None or end < state.now():
        return 0
    prefix = "bu-" if ev.get("bu?") is True else "nbu-"
    p = _number(ev.get(prefix + kind))
    return p if p and p > 0 else 0


def _with_bonus(amount, percent):
    return int(math.ceil((percent + 100) * amount / 100.0)) if percent else amount


@command("buy", session=True)
def buy(state, params):
    acc = state.session_account(params)
    what = text_param(params, "what")
    howmuch = int_param(params, "howmuch", -1)
    if what not in KINDS or howmuch <= 0:
        raise CommandError(RESULT_UNKNOWN_PACK, "no such pack")
    table, bonus_kind = KINDS[what]
    packs = _catalogue(state).get(table)
    pack = None
    for p in packs if isinstance(packs, list) else []:
        if isinstance(p, dict) and _number(p.get("title")) == howmuch:
            pack = p
            break
    price = _number(pack.get("milk-price")) if pack else None
    if pack is None or price is None or price <= 0:
        raise CommandError(RESULT_UNKNOWN_PACK, "no such pack")
    cash = _number(acc.get("cash")) or 0
    if cash < price:
        raise CommandError(RESULT_NOT_ENOUGH_CASH, "not enough rubies")
    acc["cash"] = cash - price
    granted = _with_bonus(howmuch, _bonus_percent(state, acc, bonus_kind))
    now = state.now()
    if what == "coin":
        acc["coin"] = (_number(acc.get("coin")) or 0) + granted
        return {"coin": acc["coin"], "cash": acc["cash"], "addcoin": granted, "now": now}
    if what == "life":
        acc["life"] = (_number(acc.get("life")) or 0) + granted
        acc["nextlifecharge"] = 0
        return {"life": acc["life"], "maxlife": acc.get("maxlife", 5), "nextlifecharge": 0,
                "cash": acc["cash"], "addlife": granted, "now": now}
    seconds = granted * DAY
    acc["lifetime"] = max(_number(acc.get("lifetime")) or 0, now) + seconds
    return {"lifetime": acc["lifetime"], "cash": acc["cash"], "addlifetime": seconds, "now": now}


def _package_extras(state, sku):
    """(coins, character) a special package of the store table grants besides rubies."""
    products = state.table_view("store", _store().DEFAULT_PRODUCTS)
    grant = products.get(sku) if isinstance(products, dict) else None
    if not isinstance(grant, dict):
        return 0, 0
    coins, character = _number(grant.get("coin")), _number(grant.get("character"))
    return (coins if coins and coins > 0 else 0), (character if character and character > 0 else 0)


def _rubies_for(state, acc, sku):
    for sale in ("rubySale", "nbu"):
        slots = acc.get(sale, {}).get("google") if isinstance(acc.get(sale), dict) else None
        for slot in slots if isinstance(slots, list) else []:
            if isinstance(slot, dict) and slot.get("itemId") == sku and _number(slot.get("num")):
                return slot["num"]
    packs = _catalogue(state).get("milk")
    for p in packs if isinstance(packs, list) else []:
        if isinstance(p, dict) and p.get("sku") == sku and _number(p.get("title")):
            return p["title"]
    store = _store()
    products = state.table_view("store", store.DEFAULT_PRODUCTS)
    grant = products.get(sku) if isinstance(products, dict) else None
    return _number(grant.get("cash")) if isinstance(grant, dict) else None


@command("linebalance", session=True)
def linebalance(state, params):
    acc = state.session_account(params)
    store = _store()
    sku = text_param(params, "sku")
    order, product = store._check_record(text_param(params, "info"), text_param(params, "signature"))
    if product != sku:
        raise CommandError(RESULT_WRONG_PRODUCT, "the purchase record is for another product")
    granted = store._granted(state)
    usn = acc.get("_usn")
    reply = {"cash": acc.get("cash", 0), "coin": acc.get("coin", 0), "now": state.now(), "sku": sku}
    if order in granted:
        earlier = granted[order]
        if earlier.get("command") == "linebalance" and earlier.get("usn") == usn:
            reply["addcash"] = 0
            return reply
        raise CommandError(store.RESULT_ALREADY_GRANTED, "this purchase has been granted already")
    rubies = _rubies_for(state, acc, sku) or 0
    coins, character = _package_extras(state, sku)
    if rubies <= 0 and not coins and not character:
        raise CommandError(store.RESULT_UNKNOWN_PRODUCT, "unknown product")
    if rubies > 0:
        rubies = _with_bonus(rubies, _bonus_percent(state, acc, "cash"))
        acc["cash"] = (_number(acc.get("cash")) or 0) + rubies
    if coins:
        acc["coin"] = (_number(acc.get("coin")) or 0) + coins
        reply["addcoin"] = coins
    if character:
        store.add_character(acc, character)
        reply["newcharacter"] = character
    acc.pop("nbu", None)
    granted[order] = {"usn": usn, "product": product, "command": "linebalance"}
    acc.setdefault("_purchases", []).append(order)
    reply.update({"cash": acc.get("cash", 0), "coin": acc.get("coin", 0), "addcash": max(rubies, 0)})
    return reply
