"""The character screen's commands: a character bought ("buy" with "what" = "character" and
"howmuch" = the character code), a character worn ("selectchar" with "itemcode") and one level
of a character bought with coins ("levelup" with "character").

The player is the session's ("bsid"); a "usn" the client may send is not read. Prices are the
server's own catalogue ("client-item-script" of the "notification" table): the first non-zero of
"won-price", "milk-price" (rubies, the account's "cash") and "coin-price". A character with a won
price is sold through the store only and refused here, as are characters not on sale ("show"
false, or an event character) and characters already owned. "buy" replies "coin", "cash",
"itemcode" and "now"; the new character starts at level 1 with no experience. A purchase of
the trial character carries "experience", the key that the "startgame" of the round played with
it gave: it pays the trial's sale price ("free-experience" "sale-price" in its "type") and is
refused for another character or key.

"selectchar" wears an owned character only; the reply carries "character" (and the care love
bonus "cc-love" when the account has one).

"levelup" raises an owned character below the level cap (15) by one, for the coin price of row
level - 10 of the catalogue's "levelup" list (a level without a row is refused). The character's
experience moves to the first experience of its new level. Reply: "coin", "cash", "exp",
"newlevel", the heart fields and "now".
"""

import sys

import handlers
from handlers import CommandError, command, int_param

_account = sys.modules.get("commands.account")

RESULT_NOT_ENOUGH_CASH = 20
RESULT_NOT_ENOUGH_COIN = 21
RESULT_NOT_OWNED = 23
RESULT_MAX_LEVEL = 24
RESULT_OWNED = 409
RESULT_NOT_ON_SALE = 410
RESULT_BAD_TRIAL = 411

LEVEL_CAP = 15
EXP_TABLE = getattr(_account, "EXP_TABLE", [0, 500, 1500, 3500, 7500, 12700, 19200, 29350, 33858, 41740,
                                            50018, 70711, 112716, 175725, 280949])


def _number(v):
    return v if isinstance(v, int) and not isinstance(v, bool) else None


def _catalogue(state):
    note = state.table("notification", {})
    script = note.get("client-item-script") if isinstance(note, dict) else None
    return script if isinstance(script, dict) else {}


def _entry(state, code):
    for e in _catalogue(state).get("character") or []:
        if isinstance(e, dict) and _number(e.get("title")) == code:
            return e
    return None


def _session(state, params):
    if _account is not None:
        return _account.session_account(state, params)
    return state.session_account(params), state.now()


def _owned(acc, code):
    for c in acc.get("charcterlist") or []:
        if isinstance(c, dict) and c.get("character") == code:
            return c
    return None


def _trial_price(acc, code, serial):
    """The trial's sale price and wallet, for the trial character and the serial that the
    round played with it was given; anything else is refused."""
    trial = acc.get("free-experience")
    if (not isinstance(trial, dict) or _number(trial.get("character")) != code
            or serial != acc.get("_experience_serial")):
        raise CommandError(RESULT_BAD_TRIAL, "this trial purchase does not match the round played")
    wallet = "coin" if trial.get("type", "coin") == "coin" else "cash"
    return wallet, max(_number(trial.get("sale-price")) or 0, 0)


def _buy_character(state, params):
    acc, now = _session(state, params)
    code = int_param(params, "howmuch", -1)
    entry = _entry(state, code)
    if entry is None or entry.get("show") is False or _number(entry.get("event")):
        raise CommandError(RESULT_NOT_ON_SALE, "this character is not on sale")
    if _owned(acc, code):
        raise CommandError(RESULT_OWNED, "this character is owned already")
    serial = handlers.text_param(params, "experience")
    if serial:
        wallet, price = _trial_price(acc, code, serial)
    else:
        prices = [_number(entry.get(k)) or 0 for k in ("won-price", "milk-price", "coin-price")]
        if prices[0] > 0:
            raise CommandError(RESULT_NOT_ON_SALE, "this character is sold in the store")
        wallet, price = ("cash", prices[1]) if prices[1] > 0 else ("coin", prices[2])
    held = _number(acc.get(wallet)) or 0
    if held < price:
        raise CommandError(RESULT_NOT_ENOUGH_CASH if wallet == "cash" else RESULT_NOT_ENOUGH_COIN,
                           "not enough rubies" if wallet == "cash" else "not enough coins")
    acc[wallet] = held - price
    acc.setdefault("charcterlist", []).append({"character": code, "level": 1, "exp": 0})
    return {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0), "itemcode": code, "now": now}


handlers.extend("buy", lambda params: handlers.text_param(params, "what") == "character", _buy_character,
                 session=True)


@command("selectchar", session=True)
def selectchar(state, params):
    acc, now = _session(state, params)
    code = int_param(params, "itemcode", -1)
    if not _owned(acc, code):
        raise CommandError(RESULT_NOT_OWNED, "this character is not owned")
    acc["character"] = code
    reply = {"character": code, "now": now}
    love = _number(acc.get("cc-love"))
    if love is not None:
        reply["cc-love"] = love
    return reply


@command("levelup", session=True)
def levelup(state, params):
    acc, now = _session(state, params)
    code = int_param(params, "character", -1)
    owned = _owned(acc, code)
    if not owned:
        raise CommandError(RESULT_NOT_OWNED, "this character is not owned")
    level = _number(owned.get("level")) or 1
    if level >= LEVEL_CAP:
        raise CommandError(RESULT_MAX_LEVEL, "this character is at the top level")
    rows = _catalogue(state).get("levelup") or []
    row = rows[level - 10] if 10 <= level < 10 + len(rows) else None
    price = _number(row.get("coin-price")) if isinstance(row, dict) else None
    if price is None or price <= 0:
        raise CommandError(RESULT_NOT_ON_SALE, "no level-up for this level")
    coin = _number(acc.get("coin")) or 0
    if coin < price:
        raise CommandError(RESULT_NOT_ENOUGH_COIN, "not enough coins")
    acc["coin"] = coin - price
    owned["level"] = level + 1
    owned["exp"] = max(_number(owned.get("exp")) or 0, EXP_TABLE[min(level, len(EXP_TABLE) - 1)])
    reply = {"coin": acc["coin"], "cash": acc.get("cash", 0), "exp": owned["exp"], "newlevel": owned["level"]}
    if _account is not None:
        reply.update(_account.life_fields(acc, now))
    reply["now"] = now
    return reply
