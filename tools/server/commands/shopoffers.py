"""The lobby's purchase offers beyond "purchase" (commands/purchase.py grants their store
packages): event characters bought with coins or rubies, and the gacha shop.

- "buy" with "what" = "character" for an event character (its catalogue entry has "event"):
  the offers sell those, the character screen (commands/shopcharacters.py) every other one.
  The price is the catalogue's ("client-item-script" of the "notification" table): its
  "milk-price" in rubies, else its "coin-price" in coins; one without either is not for sale
  (RESULT_NOT_ON_SALE), one the player owns answers RESULT_OWNED, too little money
  RESULT_NOT_ENOUGH_CASH or RESULT_NOT_ENOUGH_COIN; nothing changes then. The reply carries
  "coin", "cash", "itemcode" and "newcharacter" (the code), "addcoin" 0 and "now". The
  character is then worn with the character screen's "selectchar".
- "gachaInfo": the capsule gacha shop has no machine in service, so the reply lists none:
  "gachaAllLimitCount" {} and "now"; an account whose switch "gachaMachines" is on sees the
  machines of commands/gacha.py instead.
"""

import sys

import handlers
from handlers import CommandError, command, int_param, text_param

# The character screen's codes.
RESULT_NOT_ENOUGH_CASH = 20
RESULT_NOT_ENOUGH_COIN = 21
RESULT_OWNED = 409
RESULT_NOT_ON_SALE = 410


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
        raise CommandError(RESULT_NOT_ON_SALE, "this character is not for sale")
    if _store().owns(acc, code):
        raise CommandError(RESULT_OWNED, "the character is owned already")
    held = _number(acc.get(wallet)) or 0
    if held < price:
        raise CommandError(*short)
    acc[wallet] = held - price
    _store().add_character(acc, code)
    return {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0), "itemcode": code, "newcharacter": code,
            "addcoin": 0, "now": state.now()}


def _is_offer_character(state, params):
    if text_param(params, "what") != "character":
        return False
    record = _character(state, int_param(params, "howmuch", -1))
    return bool(record and _number(record.get("event")))


def _wrap_buy():
    # handlers.extend decides on the parameters alone; an event character needs the catalogue.
    if "buy" not in handlers.HANDLERS:
        command("buy", session=True)(_buy_character)
        return
    base = handlers.HANDLERS["buy"].func

    def buy(state, params):
        return _buy_character(state, params) if _is_offer_character(state, params) else base(state, params)

    handlers.HANDLERS["buy"].func = buy


_wrap_buy()


@command("gachaInfo", session=True)
def gacha_info(state, params):
    acc = state.session_account(params)
    return {"gachaAllLimitCount": sys.modules["commands.gacha"].offers(state, acc), "now": state.now()}
