"""What the lobby's buttons fetch: "friendinfo" (a player's profile: the player's own, or a
friend's from the "friends" table) and "invitees" (the friends the player has invited and when,
kept by invite.py). The inbox's "viewmessage" is in messages.py."""

import sys

from handlers import command, text_param

_invite = sys.modules.get("commands.invite")


@command("friendinfo", session=True)
def friendinfo(state, params):
    acc = state.session_account(params)
    fusn = text_param(params, "fusn")
    if not fusn:
        return (400, "fusn missing")
    if fusn == acc.get("_usn"):
        return {"userid": fusn, "character": acc.get("character", 1), "ranking": acc.get("ranking", []),
                "charcterlist": acc.get("charcterlist", []), "pets": acc.get("pets", [])}
    record = state.table("friends", {}).get("players", {}).get(fusn)
    if not isinstance(record, dict):
        return (404, "no such player")
    return {"userid": fusn, "character": record.get("character", 1), "score": record.get("score", 0),
            "score-best": record.get("score-best", 0)}


@command("invitees", session=True)
def invitees(state, params):
    acc = state.session_account(params)
    return _invite.invitees(state, acc) if _invite else {"invitees": []}
