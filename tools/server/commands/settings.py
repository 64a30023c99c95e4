"""What the settings popup sends: the message and life blocks ("blockmessage", "blocksave",
each with "block" "Y" or "N"), the public all-player profile ("every/showInfo" with "on" 1 or
0; the reply's "on?" is the stored value), the balances split into bought and free
("linecredit") and the deletion of the account ("delaccount": the account is forgotten and
its sessions end)."""

from handlers import command, int_param, text_param


def _set_block(state, params, key):
    """Stores the player's "block" value ("Y" or "N") under key and echoes it."""
    acc = state.session_account(params)
    v = text_param(params, "block")
    if v not in ("Y", "N"):
        return (400, "block must be Y or N")
    acc[key] = v == "Y"
    return {"block": v}


@command("blockmessage", session=True)
def blockmessage(state, params):
    return _set_block(state, params, "blockmessage")


@command("blocksave", session=True)
def blocksave(state, params):
    return _set_block(state, params, "blocksave")


@command("every/showInfo", session=True)
def every_show_info(state, params):
    acc = state.session_account(params)
    acc["every_rank_public"] = 1 if int_param(params, "on", 1) else 0
    return {"on?": bool(acc["every_rank_public"])}


@command("linecredit", session=True)
def linecredit(state, params):
    acc = state.session_account(params)
    paid = state.table("lobby", {}).get("paid-share", {})
    detail = {}
    for kind, total in (("cash", acc.get("cash", 0)), ("coin", acc.get("coin", 0)), ("life", acc.get("life", 0))):
        bought = min(int(paid.get(kind, 0)), total)
        detail["paid-" + kind] = bought
        detail["free-" + kind] = total - bought
    return detail


@command("delaccount", session=True)
def delaccount(state, params):
    acc = state.session_account(params)
    usn = acc.get("_usn")
    state.expire_sessions(usn)
    state.accounts.pop(usn, None)
    return {}
