"""Last week's results of the weekly friend ranking: "lastweek".

The client sends it on its first lobby entry of a new week with one "fusn" per app friend.
The player's rank among those friends by last week's score decides the coin bonus of the
"lobby" table's "lastweek-rewards" (1st, 2nd, 3rd; nothing below). The bonus is paid once per
account: a second "lastweek" answers "addcoin" 0. The reply carries the new coin balance
("coin"), "newmedal" (true when a medal was won: a paid place of the three), "myrank" (the
place), "m1", "m2", "m3" (the medals the account has won, gold to bronze) and "area-ranking" (0:
the regional competition does not run here).

A new medal also offers a reward for posting it to the timeline: "timeLineRanking" true with
"timeLineRankingType" and "timeLineRankingAmount" ("lobby" table: "timeline-ranking-reward"),
kept in the account until "timeline" with "type" "ranking" pays it (commands/roundend.py). Every
reply carries the offer as it stands and the account's "timeLine" object.
"""

import copy

import sys

from handlers import command, list_param

_account = sys.modules.get("commands.account")
_every = sys.modules.get("commands.everyrank")

# The keys of the medal's timeline-post offer, kept in the account as the reply carries them.
_OFFER_KEYS = ("timeLineRanking", "timeLineRankingType", "timeLineRankingAmount")
TIMELINE_RANKING_REWARD = 500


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
    medal = False
    if not acc.get("_lastweek_paid"):
        acc["_lastweek_paid"] = True
        rewards = table.get("lastweek-rewards", [])
        if own > 0 and rank <= len(rewards):
            addcoin = int(rewards[rank - 1])
            acc["coin"] = acc.get("coin", 0) + addcoin
            medal = addcoin > 0 and rank <= 3
    medals = _medals(acc)
    if medal:
        medals[rank - 1] += 1
        _offer_post(acc, table)
    detail = {"newmedal": medal, "addcoin": addcoin, "coin": acc.get("coin", 0),
              "rank": rank, "myrank": rank, "m1": medals[0], "m2": medals[1], "m3": medals[2],
              "area-ranking": 0, "now": now}
    if _every is not None:
        # The all-player ranking's last-week friends tab reads the same reply.
        detail["ranking"] = _every.last_week_ranking(state, acc, list_param(params, "fusn"))
    for key in _OFFER_KEYS:
        if key in acc:
            detail[key] = acc[key]
    if isinstance(acc.get("timeLine"), dict):
        detail["timeLine"] = copy.deepcopy(acc["timeLine"])
    return detail


def _medals(acc):
    medals = acc.get("medals")
    counts = isinstance(medals, list) and len(medals) == 3 and all(
        isinstance(m, int) and not isinstance(m, bool) and m >= 0 for m in medals)
    if not counts:
        medals = [0, 0, 0]
        acc["medals"] = medals
    return medals


def _offer_post(acc, table):
    amount = table.get("timeline-ranking-reward", TIMELINE_RANKING_REWARD)
    acc["timeLineRanking"] = True
    acc["timeLineRankingType"] = "coin"
    acc["timeLineRankingAmount"] = amount if isinstance(amount, int) and amount >= 0 else TIMELINE_RANKING_REWARD
