"""The item screen's side of a round start on the stand-in server.

"experienceValidation": the client asks, before "startgame", whether the free trial character
("character-serial", 0 for none) and the items it holds free or on sale today (one key per item
code, value 1) still are. The reply says "character" (false when a trial is named that the
account does not offer or that has ended) and, per item key, "itemEventValidation" entries
{"itemCode", "isEventFreeItem", "isEventEnableItem"} from the account's sale list of the day.

What "startgame" needs of the day's list lives here too: the price of an item today (0 when it
is free and its free use has not ended, the sale price when on sale, else the table's price),
the magic item drawn for a checked 301, and the friends' scores of the game ("ranking")."""

import sys

from handlers import command, int_param, text_param

_account = sys.modules.get("commands.account")

# The magic items a checked 301 may draw, in turn.
MAGIC_DRAW = (201, 202, 204)


def _sale_entry(acc, code):
    for entry in acc.get("todaySaleItems", []) or []:
        if isinstance(entry, dict) and str(entry.get("item_code")) == str(code):
            return entry
    return None


def window_open(acc, now):
    return acc.get("todaySaleItems-begin", 0) < now < acc.get("todaySaleItems-end", 0)


def is_free_today(acc, code, now):
    entry = _sale_entry(acc, code)
    if not entry or entry.get("is_free") != "Y" or not window_open(acc, now):
        return False
    end = (acc.get("inventory") or {}).get("i%s_free" % code, 0)
    return not isinstance(end, int) or end == 0 or now <= end


def is_sale_today(acc, code, now):
    """On the day's list with a sale price (a free entry may carry one for after its free use)."""
    entry = _sale_entry(acc, code)
    return bool(entry) and int(entry.get("sale_price", 0) or 0) > 0 and window_open(acc, now)


def price_today(acc, code, now, prices):
    """Coins one `code` costs the account now; None for an item the table does not sell."""
    if str(code) not in prices:
        return None
    if is_free_today(acc, code, now):
        return 0
    if is_sale_today(acc, code, now):
        return int(_sale_entry(acc, code).get("sale_price", 0))
    return int(prices[str(code)])


def trial_valid(acc, serial, now):
    if serial == 0:
        return True
    trial = acc.get("free-experience")
    if not isinstance(trial, dict) or trial.get("character") != serial:
        return False
    end = trial.get("enddate", 0)
    return not isinstance(end, int) or end == 0 or now < end


def magic_draw(acc):
    acc["_magic_draws"] = acc.get("_magic_draws", 0) + 1
    return MAGIC_DRAW[(acc["_magic_draws"] - 1) % len(MAGIC_DRAW)]


def friend_ranking(state, usn, acc, game):
    """The player's best score in the game and one score per friend the client named at login
    ("fusn") that the server knows: the same friends as the weekly ranking. A row for anyone
    else names a player the client has no name or picture for."""
    def best(account):
        row = next((r for r in account.get("ranking", []) if isinstance(r, dict) and r.get("game") == game), None)
        score = row.get("score", 0) if row else 0
        return score if isinstance(score, int) else 0

    rows = [{"usn": usn, "score": best(acc)}]
    players = state.table("friends", {}).get("players", {})
    seen = {usn}
    for fid in acc.get("_friends", []):
        if not isinstance(fid, str) or fid in seen:
            continue
        seen.add(fid)
        record = players.get(fid)
        if isinstance(record, dict):
            rows.append({"usn": fid, "score": int(record.get("score-best", 0)) // 10 * (1 + game % 3)})
        elif fid in state.accounts:
            rows.append({"usn": fid, "score": best(state.accounts[fid])})
    return rows


@command("experienceValidation", session=True)
def experience_validation(state, params):
    if _account is not None:
        acc, now = _account.session_account(state, params)
    else:
        acc, now = state.session_account(params), state.now()
    serial = int_param(params, "character-serial", 0)
    entries = []
    for key in sorted(params):
        if not key.isdigit() or text_param(params, key) != "1":
            continue
        code = int(key)
        entries.append({"itemCode": code, "isEventFreeItem": is_free_today(acc, code, now),
                        "isEventEnableItem": is_sale_today(acc, code, now)})
    return {"character": trial_valid(acc, serial, now), "itemEventValidation": entries}
