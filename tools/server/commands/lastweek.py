"""Last week's results of the weekly friend ranking: "lastweek".

The client sends it on its first lobby entry of a new week with one "fusn" per app friend.
The player's rank among those friends by last week's score decides the coin bonus of the
"lobby" table's "lastweek-rewards" (1st, 2nd, 3rd; nothing below). The bonus is paid once per
account: a second "lastweek" answers "addcoin" 0. The reply carries the new coin balance
("coin"), "newmedal" (true when the player came first) and "area-ranking" (0: the regional
competition does not run here).
"""

import sys

from handlers import command, list_param

_account = sys.modules.get("commands.account")


def _score(record, key):
    v = record.get(key, 0) if isinstance(record, dict) else 0
    return v if isinstance(v, int) and not isinstance(v, bool) and v >= 0 else 0


@command("lastweek", session=True)
def lastweek(state, params):
    if _account is not None:
        acc, now = _account.session_account(state, params)
    else:
        acc, now = state.session_account(params), state.now()
    table = state.table("lobby", {})
    friends = state.table("friends", {}).get("players", {})
    own = _score(acc, "score-lastweek") or _score(table, "lastweek-score")
    rank = 1 + sum(1 for fid in list_param(params, "fusn")
                   if isinstance(fid, str) and _score(friends.get(fid), "score-lastweek") > own)
    addcoin = 0
    if not acc.get("_lastweek_paid"):
        acc["_lastweek_paid"] = True
        rewards = table.get("lastweek-rewards", [])
        if own > 0 and rank <= len(rewards):
            addcoin = int(rewards[rank - 1])
            acc["coin"] = acc.get("coin", 0) + addcoin
    return {"newmedal": addcoin > 0 and rank == 1, "addcoin": addcoin, "coin": acc.get("coin", 0),
            "rank": rank, "area-ranking": 0, "now": now}
