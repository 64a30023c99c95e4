"""The connect sequence's "notification": the game list, the item catalogue and the notices
shown on the title screen before the player logs in (so no session is needed).

The reply's "detail" has exactly the three members the client reads: "client-game-script",
"client-item-script" and "notifications", from the "notification" table
(data/server/notification.json). A notice is {"type": "W...", "url": page} (a web banner) or
{"type": "A...", "contents": text}; they go out in the table's order, and "@SERVER@" in a
page address becomes this server's own address, as in the served content files.

This replaces the minimal "notification" of handlers.py (one handler per name).
"""

import handlers
from handlers import command

handlers.HANDLERS.pop("notification", None)

TOKEN = "@SERVER@"


def expand(value, base):
    """value with the token replaced in every text inside it."""
    if isinstance(value, str):
        return value.replace(TOKEN, base)
    if isinstance(value, list):
        return [expand(v, base) for v in value]
    if isinstance(value, dict):
        return {k: expand(v, base) for k, v in value.items()}
    return value


@command("notification")
def notification(state, params):
    table = state.table("notification", {})
    notices = table.get("notifications", [])
    if not isinstance(notices, list):
        notices = []
    base = getattr(state, "base_url", "")
    return {
        "client-game-script": table.get("client-game-script", {}),
        "client-item-script": table.get("client-item-script", {}),
        "notifications": [expand(n, base) for n in notices if isinstance(n, dict)],
    }
