"""What the lobby's buttons fetch: "friendinfo" (a player's profile: the player's own, or a
friend's from the "friends" table) and "invitees" (the friends the player has invited). The
inbox's "viewmessage" is in messages.py."""

from handlers import command, names_another_player, text_param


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
    """The table's invitees, then the friends the player invited here ("invite"), with the count
    and the new-invitation flag; a "usn" that comes must be the session's player."""
    acc = state.session_account(params)
    if names_another_player(acc, params):
        return (400, "the request names another player")
    listed = state.table("lobby", {}).get("invitees", [])
    invited = acc.get("_invited")
    if isinstance(invited, dict):
        listed += [{"fusn": f, "ts": t} for f, t in sorted(invited.items()) if isinstance(t, int)]
    return {"invitees": listed, "invites": acc.get("invites", 0), "new-invitation": acc.get("new-invitation", False),
            "now": state.now()}
