"""The lobby's purchase offers beyond "purchase" (commands/purchase.py grants their store
packages): characters bought with coins or rubies, the character choice, and the gacha shop.

- "buy" with "what" = "character": "howmuch" is the catalogue code of the character. The price
  is the catalogue's ("client-item-script" of the "notification" table): its "milk-price" in
  rubies, else its "coin-price" in coins; a character without either is not for sale
  (RESULT_UNKNOWN_CHARACTER), one the player owns answers RESULT_OWNED, too little money
  RESULT_NOT_ENOUGH_CASH or RESULT_NOT_ENOUGH_COIN; nothing changes then. The reply carries
  "coin", "cash", "itemcode" and "newcharacter" (the code), "addcoin" 0 and "now". Other kinds
  of "buy" go to the handler registered before this module.
- "selectchar": "itemcode" must be an owned character (RESULT_NOT_OWNED otherwise); it becomes
  the account's "character". The reply: "character", "cc-love" and "care".
- "gachaInfo": the capsule gacha shop has no machine in service, so the reply lists none:
  "gachaAllLimitCount" {} and "now".
"""

import sys

import handlers
from handlers import CommandError, command, int_param, text_param

RESULT_UNKNOWN_CHARACTER = 410
RESULT_OWNED = 21
RESULT_NOT_ENOUGH_CASH = 20
RESULT_NOT_ENOUGH_COIN = 22
RESULT_NOT_OWNED = 23


def _store():
    """The "purchase" module (ownership helpers), as the shop module loads it."""
    return sys.modules["commands.shop"]._store()


def _number(v):
    return v if isinstance(v, int) and not isinstance(v, bool) else None


def _character(state, code):
    note = state.table("notification", {})
    script = note.get("client-item-script") if isinstance(note, dict) else None
    chars = script.get("character") if isinstance(script, dict) else None
    for c in chars if isinstance(chars, list) else []:
        if isinstance(c, dict) and _number(c.get("title")) == code:
            return c
    return None


def _buy_character(state, params):
    acc = state.session_account(params)
    code = int_param(params, "howmuch", -1)
    record = _character(state, code) if code > 0 else None
    milk = _number(record.get("milk-price")) if record else None
    coin = _number(record.get("coin-price")) if record else None
    if milk and milk > 0:
        wallet, price, short = "cash", milk, (RESULT_NOT_ENOUGH_CASH, "not enough rubies")
    elif coin and coin > 0:
        wallet, price, short = "coin", coin, (RESULT_NOT_ENOUGH_COIN, "not enough coins")
    else:
        raise CommandError(RESULT_UNKNOWN_CHARACTER, "this character is not for sale")
    if _store().owns(acc, code):
        raise CommandError(RESULT_OWNED, "the character is owned already")
    held = _number(acc.get(wallet)) or 0
    if held < price:
        raise CommandError(*short)
    acc[wallet] = held - price
    _store().add_character(acc, code)
    return {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0), "itemcode": code, "newcharacter": code,
            "addcoin": 0, "now": state.now()}


def _wrap_buy():
    base = handlers.HANDLERS["buy"].func if "buy" in handlers.HANDLERS else None

    def buy(state, params):
        if text_param(params, "what") == "character":
            return _buy_character(state, params)
        if base is None:
            raise CommandError(RESULT_UNKNOWN_CHARACTER, "no such pack")
        return base(state, params)

    if base is None:
        command("buy", session=True)(buy)
    else:
        handlers.HANDLERS["buy"].func = buy


_wrap_buy()


@command("selectchar", session=True)
def selectchar(state, params):
    acc = state.session_account(params)
    code = int_param(params, "itemcode", -1)
    if not _store().owns(acc, code):
        raise CommandError(RESULT_NOT_OWNED, "the character is not owned")
    acc["character"] = code
    return {"character": code, "cc-love": acc.get("cc-love", 0), "care": acc.get("care", {}), "now": state.now()}


@command("gachaInfo", session=True)
def gacha_info(state, params):
    state.session_account(params)
    return {"gachaAllLimitCount": {}, "now": state.now()}
