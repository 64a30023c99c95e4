"""The friend invitation on the stand-in server: "invite", and the invitation list that
"invitees" (lobby_buttons.py) answers from.

- "invite" {"fusn"}: the player has sent a platform friend the invitation message. The
  session names the player (the client's request layer leaves "usn" out). The invitation is
  recorded with the server time, the account's "invites" count goes up by one and the
  rewards of the "invite" table are paid: its "every" rewards for each invitation, and the
  "milestones" reward of the count reached on top. A reward is its reply key with its amount:
  "addcoin" and "addCoin5000" add coins, "addcash" rubies, "newcharacter" / "newcharacter2"
  give a character, "character_change" turns the owned character 21 into 44 (level and
  experience kept), "normal-pet-coupon" / "premium-pet-coupon" are counted, and "pet" gives a
  pet of that item code (answered as {"serial", "itemcode"}). The reply carries "invites",
  the balances ("coin" with "addcoin", which is 0 when only the 5000-coin bonus was paid, and
  "cash" with "addcash"), the rewards, the account's "rouletteGacha" and "now".
  Refusals: no "fusn", or the player's own id, is RESULT_BAD_REQUEST; a friend who already plays
  here (has an account on this server) RESULT_PLAYS_ALREADY; a friend invited
  less than the table's "gap" ago RESULT_TOO_SOON. Nothing is paid or recorded then.
- invitees(state, acc): the rows of "invitees": the account's own invitations and, for those
  it has not made again, the "lobby" table's seeded ones ({"fusn", "ago"} seconds before now),
  each {"fusn", "ts"}, with "invites", "new-invitation" and "now".

The other editions' pet invite mission sends the same request (the client's request layer
leaves its "usn" out too) but is paid by other rules; its feature adds (test, handler) to
FORMS, and the first form whose test accepts the account and parameters answers; the friend
invitation answers all others.
"""

import copy

import handlers
from handlers import CommandError, command, text_param

RESULT_TOO_SOON = 4
RESULT_PLAYS_ALREADY = 11
DEFAULT_GAP = 604800
CHANGE_FROM, CHANGE_TO = 21, 44

# (applies(state, params) -> bool, handler(state, params)) in the order they are tried.
FORMS = []


def _rules(state):
    table = state.table("invite", {})
    return table if isinstance(table, dict) else {}


def _int(v, default=0):
    return v if isinstance(v, int) and not isinstance(v, bool) else default


def invited(acc):
    """Friend id -> server time of the player's own last invitation of that friend."""
    record = acc.get("_invited")
    if not isinstance(record, dict):
        record = {}
        acc["_invited"] = record
    return record


def _plays_here(state, fid):
    # Only a player who has logged in here: the "friends" table's rows are ranking entries that
    # the demo's platform friends share, not proof that a friend installed the game.
    return fid in state.accounts


def _characters(acc):
    owned = acc.get("charcterlist")
    if not isinstance(owned, list):
        owned = []
        acc["charcterlist"] = owned
    return owned


def give_character(acc, code):
    owned = _characters(acc)
    if not any(isinstance(c, dict) and c.get("character") == code for c in owned):
        owned.append({"character": code, "level": 1, "exp": 0})


def _change_character(acc):
    for c in _characters(acc):
        if isinstance(c, dict) and c.get("character") == CHANGE_FROM:
            c["character"] = CHANGE_TO


def give_pet(acc, code):
    pets = acc.get("pets")
    if not isinstance(pets, list):
        pets = []
        acc["pets"] = pets
    serial = 1 + max([_int(p.get("serial")) for p in pets if isinstance(p, dict)] or [0])
    pets.append({"serial": serial, "itemcode": code, "exp": 0, "coin_charged": 0, "last_coin_charge": 0})
    return {"serial": serial, "itemcode": code}


def _pay(acc, rewards, detail):
    """Applies one reward object to the account and puts its keys into the reply."""
    for key, amount in rewards.items():
        if key in ("addcoin", "addCoin5000"):
            coins = _int(amount)
            acc["coin"] = _int(acc.get("coin")) + coins
            detail[key] = detail.get(key, 0) + coins
        elif key == "addcash":
            cash = _int(amount)
            acc["cash"] = _int(acc.get("cash")) + cash
            detail[key] = detail.get(key, 0) + cash
        elif key in ("newcharacter", "newcharacter2"):
            give_character(acc, _int(amount))
            detail[key] = _int(amount)
        elif key == "character_change":
            _change_character(acc)
            detail[key] = True
        elif key in ("normal-pet-coupon", "premium-pet-coupon"):
            counted = "_" + key
            acc[counted] = _int(acc.get(counted)) + _int(amount, 1)
            detail[key] = _int(amount, 1)
        elif key == "pet":
            detail[key] = give_pet(acc, _int(amount))


def friend_invite(state, params):
    acc = state.session_account(params)
    fid = text_param(params, "fusn")
    if not fid or fid == acc.get("_usn"):
        raise CommandError(handlers.RESULT_BAD_REQUEST, "no friend to invite")
    if _plays_here(state, fid):
        raise CommandError(RESULT_PLAYS_ALREADY, "This friend plays Zunk Zunk already.")
    rules = _rules(state)
    now = state.now()
    last = _invite_times(state, acc, now).get(fid)
    if last is not None and now - last < _int(rules.get("gap"), DEFAULT_GAP):
        raise CommandError(RESULT_TOO_SOON, "You invited this friend less than a week ago.")
    invited(acc)[fid] = now
    invites = _int(acc.get("invites")) + 1
    acc["invites"] = invites
    detail = {"invites": invites}
    for rewards in (rules.get("every"), (rules.get("milestones") or {}).get(str(invites))):
        if isinstance(rewards, dict):
            _pay(acc, rewards, detail)
    if "addCoin5000" in detail:
        detail.setdefault("addcoin", 0)   # the client takes "coin" only beside "addcoin"
    if "addcoin" in detail:
        detail["coin"] = acc.get("coin", 0)
    if "addcash" in detail:
        detail["cash"] = acc.get("cash", 0)
    if isinstance(acc.get("rouletteGacha"), dict):
        detail["rouletteGacha"] = copy.deepcopy(acc["rouletteGacha"])
    detail["now"] = now
    return detail


def _invite_times(state, acc, now):
    """Friend id -> server time of the last invitation: the seeded rows of the "lobby" table,
    then the account's own, which win."""
    times = {}
    for row in state.table("lobby", {}).get("invitees", []):
        if isinstance(row, dict) and isinstance(row.get("fusn"), str):
            times[row["fusn"]] = now - max(0, _int(row.get("ago")))
    for fid, ts in invited(acc).items():
        times[fid] = _int(ts)
    return times


def invitees(state, acc):
    now = state.now()
    rows = [{"fusn": fid, "ts": ts} for fid, ts in sorted(_invite_times(state, acc, now).items())]
    return {"invitees": rows, "invites": _int(acc.get("invites")),
            "new-invitation": acc.get("new-invitation") is True, "now": now}


@command("invite", session=True)
def invite(state, params):
    for applies, handler in FORMS:
        if applies(state, params):
            return handler(state, params)
    return friend_invite(state, params)
