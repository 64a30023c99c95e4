"""Store purchases confirmed with the game server: "purchase".

The client forwards the store's purchase record ("info", the JSON text the store returned)
and the store's signature of it ("signature"). Nothing is granted unless:

1. the signature is the store's: HMAC-SHA256 of the record's bytes under the store key,
   as lower-case hex, compared in constant time;
2. the record is a JSON object with a text "orderId" and "productId" and a "purchaseState"
   of 0 (purchased);
3. the product is in the store table;
4. the order has not been granted before: a second "purchase" of the same order answers
   RESULT_ALREADY_CREDITED (10), whoever sends it, and grants nothing, so a replayed or
   re-delivered record pays out once and the client can still consume the store product.

The real store signs with its private key and the game server checks with the public one;
the stand-in store (the Java host) and this server share one secret instead. The key is a
setting: the environment variable ZUNK_STORE_KEY, else the development test key below, which
the Java stand-in also uses by default. It is never logged.

Optional parameters: "fusn", the friend who receives a gift purchase (the product goes to
that player's account), and "special" ("1" for the purchase-offer popups; recorded only).
The reply's "detail" carries the buyer's "coin" and "cash" after the grant and the server's
"now", so the client's purchase handlers can take the balances from it, with what this order
added to the receiver: "addcash", "addcoin", and "newcharacter" for a package that grants a
character (a character the receiver owns already is not added twice). A gift goes only to a
friend: a player of the "friends" table or one who has an account here, never to the buyer;
anyone else answers RESULT_NOT_A_FRIEND and nothing is granted (the order stays unused).
"""

import hashlib
import hmac
import json
import os

from handlers import CommandError, command, text_param

DEVELOPMENT_STORE_KEY = "zunk-development-store-key-not-for-release"

RESULT_BAD_PURCHASE = 400
RESULT_BAD_SIGNATURE = 403
RESULT_UNKNOWN_PRODUCT = 410
RESULT_ALREADY_GRANTED = 409
# A refused gift has its own code: after RESULT_ALREADY_CREDITED the client consumes the store
# purchase, which would lose a gift that was never delivered.
RESULT_NOT_A_FRIEND = 412
RESULT_ALREADY_CREDITED = 10

# Product id -> what it grants; a "store" table in the server's tables replaces it.
DEFAULT_PRODUCTS = {
    "ruby_10": {"cash": 10},
    "ruby_33": {"cash": 33},
    "ruby_50": {"cash": 50},
    "ruby_70": {"cash": 70},
    "ruby_150": {"cash": 150},
    "ruby_100": {"cash": 100},
    "ruby_300": {"cash": 300},
    "ruby_50_nbu": {"cash": 50},
    "ruby_60_nbu": {"cash": 60},
    "ruby_10_sale": {"cash": 12},
    "ruby_33_sale": {"cash": 40},
    "coin_5000": {"coin": 5000},
    # The lobby's purchase offers: discounted ruby packs, bells, and character packages.
    "discount_bell_55": {"cash": 55},
    "discount_bell_120": {"cash": 120},
    "discount_bell_400": {"cash": 400},
    "discount_bell_750": {"cash": 750},
    "event2_bell_750": {"cash": 750},
    # The shop's own special packages, under the names its buttons buy.
    "Event2_bell_750": {"cash": 750},
    # The cash invitations: a small pack behind a bubble and a large one.
    "event_bell_55": {"cash": 55},
    "event_bell_400": {"cash": 400},
    "event2_bell_400": {"cash": 400},
    "cheese_event_package": {"character": 15, "coin": 500},
    "cheese_event_discount": {"character": 15},
    "as_event_package": {"character": 2, "cash": 10},
    "as_event_package_2": {"character": 1, "cash": 10},
    "cheese_event_package_2": {"character": 15, "coin": 500},
    "conan_event_package": {"character": 16, "coin": 500},
    "summer_event_package": {"character": 18},
    "louie_event_package": {"character": 19},
    "marie_event_package": {"character": 20},
    # The seasonal package of the first lobby entry.
    "christmas_event_package": {"character": 12, "cash": 100, "coin": 3000},
}


def owns(acc, code):
    return any(isinstance(e, dict) and e.get("character") == code for e in acc.get("charcterlist", []))


def add_character(acc, code):
    """Adds an owned character (experience 0, level 1) unless the account has it."""
    if not owns(acc, code):
        acc.setdefault("charcterlist", []).append({"character": code, "level": 1, "exp": 0})


def store_key():
    key = os.environ.get("ZUNK_STORE_KEY")
    return (key if key else DEVELOPMENT_STORE_KEY).encode("utf-8")


def sign(record, key=None):
    """The store's signature of a purchase record (text), as the stand-in store makes it."""
    if isinstance(record, str):
        record = record.encode("utf-8")
    return hmac.new(key or store_key(), record, hashlib.sha256).hexdigest()


def _granted(state):
    """Orders granted so far, forgotten with the accounts when the server is reset."""
    reg = getattr(state, "_purchase_orders", None)
    if reg is None or reg[0] is not state.accounts:
        reg = (state.accounts, {})
        state._purchase_orders = reg
    return reg[1]


def _check_record(info, signature):
    if not info or not signature:
        raise CommandError(RESULT_BAD_PURCHASE, "purchase record or signature missing")
    if not hmac.compare_digest(sign(info), signature.strip().lower()):
        raise CommandError(RESULT_BAD_SIGNATURE, "the purchase signature does not match")
    try:
        record = json.loads(info)
    except ValueError:
        raise CommandError(RESULT_BAD_PURCHASE, "the purchase record is not JSON")
    if not isinstance(record, dict):
        raise CommandError(RESULT_BAD_PURCHASE, "the purchase record is not an object")
    order = record.get("orderId")
    product = record.get("productId")
    if not isinstance(order, str) or not order or not isinstance(product, str) or not product:
        raise CommandError(RESULT_BAD_PURCHASE, "the purchase record has no order or product")
    state_value = record.get("purchaseState", 0)
    if isinstance(state_value, bool) or state_value != 0:
        raise CommandError(RESULT_BAD_PURCHASE, "the purchase was not completed")
    return order, product


def _is_friend(state, buyer, usn):
    if usn == buyer.get("_usn"):
        return False
    players = state.table("friends", {}).get("players", {})
    if isinstance(players, dict) and isinstance(players.get(usn), dict):
        return True
    return state.account(usn, create=False) is not None


@command("purchase", session=True)
def purchase(state, params):
    buyer = state.session_account(params)
    order, product = _check_record(text_param(params, "info"), text_param(params, "signature"))
    products = state.table("store", DEFAULT_PRODUCTS)
    grant = products.get(product) if isinstance(products, dict) else None
    if not isinstance(grant, dict):
        raise CommandError(RESULT_UNKNOWN_PRODUCT, "unknown product")
    granted = _granted(state)
    if order in granted:
        raise CommandError(RESULT_ALREADY_CREDITED, "this purchase has been credited already")

    fusn = text_param(params, "fusn")
    if fusn and not _is_friend(state, buyer, fusn):
        raise CommandError(RESULT_NOT_A_FRIEND, "this player is not your friend")
    receiver = state.account(fusn) if fusn else buyer
    added = {"coin": 0, "cash": 0}
    for member in ("coin", "cash"):
        amount = grant.get(member, 0)
        if isinstance(amount, int) and not isinstance(amount, bool) and amount > 0:
            receiver[member] = receiver.get(member, 0) + amount
            added[member] = amount
    character = grant.get("character", 0)
    if not isinstance(character, int) or isinstance(character, bool) or character <= 0:
        character = 0
    if character:
        add_character(receiver, character)
    granted[order] = {"usn": buyer.get("_usn"), "product": product, "fusn": fusn,
                      "special": text_param(params, "special") == "1"}
    receiver.setdefault("_purchases", []).append(order)
    reply = {"coin": buyer.get("coin", 0), "cash": buyer.get("cash", 0), "now": state.now(),
             "productId": product}
    # What was granted ("addcash", "addcoin"): both for the buyer's own purchase, and for a gift
    # only what the friend got.
    reply.update({"add" + member: amount for member, amount in added.items() if amount or not fusn})
    if character:
        reply["newcharacter"] = character
        reply["addCharacter"] = character   # the inbox-gift key a package's reader applies
    return reply
