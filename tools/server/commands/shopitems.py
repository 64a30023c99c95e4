"""The item screen's purchases: the magic item bought with coins ("buy" with "what" = "item"
and "howmuch" = 301) and item packages ("buyitem").

"buy" of the magic item: the price follows the account's "magicstep" (2000, 1500, 1000, 500,
then 100 coins); "free" = 1 takes it for nothing while the account's "free-magic" holds at the
first step, and answers RESULT_FREE_SPENT once that free use is gone. The item drawn goes into
the first empty one of "magic1" and "magic2" (RESULT_NO_SLOT when both hold one); the step
moves one on (at most 5) and the free use ends. Reply: "magic1", "magic2", "magicstep", "coin",
"now". Too few coins: RESULT_NOT_ENOUGH_COIN, nothing changes. Every other "what" stays with
the shop module's "buy".

"buyitem": "packageid" names a package of the "packages" table (DEFAULT_PACKAGES unless the
server's tables give one): "itemcode", "count", "price" and "pricetype" (1 rubies, else coins),
or else a package of the catalogue this server hands out (the "package" list of
"client-item-script": "packageid", "itemtitle", "count", "price", "pricetype"), which is for sale
only at a price above 0 (the package shop lists no other).
The count is added to the account's stock of the item; the reply carries the whole "inventory",
"coin", "cash", "itemcode", "addcount" and "now". An unknown package answers
RESULT_UNKNOWN_PACKAGE, too little of the currency RESULT_NOT_ENOUGH_COIN or
RESULT_NOT_ENOUGH_CASH.
"""

import handlers
from handlers import CommandError, command, int_param

RESULT_FREE_SPENT = 4
RESULT_NOT_ENOUGH_CASH = 20
RESULT_NOT_ENOUGH_COIN = 21
RESULT_NO_SLOT = 22
RESULT_UNKNOWN_PACKAGE = 410

MAGIC_CODE = 301
MAGIC_PRICES = {1: 2000, 2: 1500, 3: 1000, 4: 500}
MAGIC_LAST_STEP = 5
# The magic items a purchase draws, in turn.
MAGIC_DRAW = (201, 202, 204)

DEFAULT_PACKAGES = {
    "200026": {"itemcode": 400, "count": 5, "price": 1800, "pricetype": 2},
    "200027": {"itemcode": 103, "count": 5, "price": 1800, "pricetype": 2},
    "200028": {"itemcode": 102, "count": 5, "price": 10, "pricetype": 1},
    "200029": {"itemcode": 101, "count": 5, "price": 10, "pricetype": 1},
}


def _number(v):
    return v if isinstance(v, int) and not isinstance(v, bool) else None


def magic_price(step):
    return MAGIC_PRICES.get(step, 100)


def _buy_magic(state, params):
    acc = state.session_account(params)
    step = _number(acc.get("magicstep")) or 1
    wants_free = int_param(params, "free", 0) == 1
    if wants_free and not (acc.get("free-magic") is True and step == 1):
        raise CommandError(RESULT_FREE_SPENT, "the free magic item has been used")
    price = 0 if wants_free else magic_price(step)
    coin = _number(acc.get("coin")) or 0
    if coin < price:
        raise CommandError(RESULT_NOT_ENOUGH_COIN, "not enough coins")
    slot = next((k for k in ("magic1", "magic2") if not _number(acc.get(k))), None)
    if slot is None:
        raise CommandError(RESULT_NO_SLOT, "both magic items are held")
    draws = (_number(acc.get("_magic_buys")) or 0) + 1
    acc["_magic_buys"] = draws
    acc[slot] = MAGIC_DRAW[(draws - 1) % len(MAGIC_DRAW)]
    acc["coin"] = coin - price
    acc["magicstep"] = min(step + 1, MAGIC_LAST_STEP)
    acc["free-magic"] = False
    return {"magic1": acc.get("magic1", 0), "magic2": acc.get("magic2", 0), "magicstep": acc["magicstep"],
            "coin": acc["coin"], "now": state.now()}


handlers.extend("buy", lambda params: handlers.text_param(params, "what") == "item"
                 and int_param(params, "howmuch", -1) == MAGIC_CODE, _buy_magic, session=True)


def _catalogue_package(state, package_id):
    """The catalogue's package of that id in the form of the "packages" table, or None; one
    without a price above 0 is not for sale."""
    note = state.table("notification", {})
    script = note.get("client-item-script") if isinstance(note, dict) else None
    listed = script.get("package") if isinstance(script, dict) else None
    for entry in listed if isinstance(listed, list) else []:
        if not isinstance(entry, dict) or _number(entry.get("packageid")) != package_id:
            continue
        price = _number(entry.get("price"))
        if price is None or price <= 0:
            return None
        return {"itemcode": entry.get("itemtitle"), "count": entry.get("count"), "price": price,
                "pricetype": entry.get("pricetype")}
    return None


@command("buyitem", session=True)
def buyitem(state, params):
    acc = state.session_account(params)
    package_id = int_param(params, "packageid", -1)
    packages = state.table("packages", DEFAULT_PACKAGES)
    package = packages.get(str(package_id)) if isinstance(packages, dict) else None
    if not isinstance(package, dict):
        package = _catalogue_package(state, package_id)
    if not isinstance(package, dict):
        raise CommandError(RESULT_UNKNOWN_PACKAGE, "no such package")
    code, count, price = (_number(package.get(k)) for k in ("itemcode", "count", "price"))
    if code is None or not count or count <= 0 or price is None or price < 0:
        raise CommandError(RESULT_UNKNOWN_PACKAGE, "no such package")
    wallet = "cash" if package.get("pricetype") == 1 else "coin"
    held = _number(acc.get(wallet)) or 0
    if held < price:
        raise CommandError(RESULT_NOT_ENOUGH_CASH if wallet == "cash" else RESULT_NOT_ENOUGH_COIN,
                           "not enough rubies" if wallet == "cash" else "not enough coins")
    acc[wallet] = held - price
    inventory = acc.setdefault("inventory", {})
    inventory[str(code)] = (_number(inventory.get(str(code))) or 0) + count
    return {"inventory": inventory, "coin": acc.get("coin", 0), "cash": acc.get("cash", 0), "itemcode": code,
            "addcount": count, "now": state.now()}
