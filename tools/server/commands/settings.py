"""What the settings popup sends: the message and life blocks ("blockmessage", "blocksave",
each with "block" "Y" or "N"), the public all-player profile ("every/showInfo" with "on" 1 or
0; the reply's "on?" is the stored value), the balances split into bought and free
("linecredit") and the deletion of the account ("delaccount": the account is forgotten and
its sessions end)."""

from handlers import command, int_param, text_param


def _flag(params):
    v = text_param(params, "block")
    return v if v in ("Y", "N") else None


@command("blockmessage", session=True)
def blockmessage(state, params):
    acc = state.session_account(params)
    v = _flag(params)
    if v is None:
        return (400, "block must be Y or N")
    acc["blockmessage"] = v == "Y"
    return {"block": v}


@command("blocksave", session=True)
def blocksave(state, params):
    acc = state.session_account(params)
    v = _flag(params)
    if v is None:
        return (400, "block must be Y or N")
    acc["blocksave"] = v == "Y"
    return {"block": v}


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
