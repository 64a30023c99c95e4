"""The end of a round beyond what "gameover" keeps in the account module.

- "gameover" also answers what the result popups read: "addcoin" (the coins the round
  paid), "game_maxscore_ever" (the game's best after the round), "total_beforemaxscore"
  (the sum of the best scores before it, beside "total_maxscore" after it), and the
  character's level bonus: "game_characterbonus" (1 percent per level above the first) and
  "game_levelscorebonus" (the share of the played score it stands for). A challenge round
  ("fusn" for a challenge the player sent) gets "challenge-canceled" false. An ordinary round
  gets the daily pick's "every-pick" (commands/pick.py). A round answering a friend's challenge
  ("cusn") gets the VS keys: "friendscore", "friendcoin", "game_coin", a "winner" bonus of 100
  coins when the player scored more, and "friend-challenge-canceled" (true when the player has
  no such challenge); the challenge is settled and the reply lists the ones left.
- "hiddengameover" reports the round the server offered: an offer is recorded each time a
  reply hands the bonus game's entry out ("isGachaPopUpEnable", commands/roulette.py) with its
  prize kind (the entry popup plays for gold), and one report settles it. Without an open offer
  the report is refused (RESULT_NO_BONUS_ROUND). "count" and "ruby" must be non-negative
  integers, "ruby" 0 (the bonus game holds no ruby) and "cointype" the offered prize, else the
  report is refused (RESULT_BAD_BONUS_ROUND); a refused report still settles its offer, so a
  claim cannot be tried again with other numbers. The count is capped at what one round can
  catch ("round" table "bonus_round_max_coin"); the client's count is a claim, not an amount.
  The reply gives the balances and what was paid.
- "timeline" pays the account's timeline reward for a post once: "type" "totalScore" (a new
  total best: "timeLine" -> "timeLine-totalScore"), "levelup" (a new character level:
  "timeLine" -> "timeLine-levelup") or "ranking" (a weekly medal: the account's top-level
  "timeLineRanking", commands/lastweek.py); the amount in coins, or cash when the offer's
  reward type is "cash". A second request pays nothing; an unknown type is refused (400).
- "gameover" with a new level ("newlevel" bonus): the level-up pays the account's "levelupCash"
  cash, else the "round" table's "levelup_cash", else none (the bonus's "addcash"), and the
  reply carries the account's "timeLine" offers as they stand (a level-up post is offered by
  "timeLine-levelup" true, set through the control path). Any other round carries them too
  whenever one of them is due (its flag true), so a due offer is never held back.
"""

import copy
import sys

import handlers
from handlers import command, int_param, text_param


# At most one coin lands in the cup per frame: 30 seconds at 60 frames.
BONUS_ROUND_MAX_COIN = 1800
RESULT_NO_BONUS_ROUND = 63
RESULT_BAD_BONUS_ROUND = 64
# The prize kind the entry popup plays for.
BONUS_OFFER_PRIZE = "gold"
_PRIZES = ("bronze", "silver", "gold")


def _best_total(acc):
    return sum(r.get("score", 0) for r in acc.get("ranking", []) if isinstance(r, dict))


# Percent of a round's score that a character's level stands for, per level above the first.
LEVEL_BONUS_PERCENT = 1


def _level_bonus(acc, score):
    """The character's level bonus of a round: its percent and the share of the score it makes
    ("game_characterbonus", "game_levelscorebonus"); the score itself stays as played."""
    level = 1
    for c in acc.get("charcterlist", []):
        if isinstance(c, dict) and c.get("character") == acc.get("character"):
            level = c.get("level", 1) if isinstance(c.get("level", 1), int) else 1
    percent = LEVEL_BONUS_PERCENT * max(0, min(level, 15) - 1)
    return float(percent), score * percent // (100 + percent)


def _best(acc, game):
    for r in acc.get("ranking", []):
        if isinstance(r, dict) and r.get("game") == game:
            return r.get("score", 0)
    return 0


# --- the daily pick and the VS result ---

WINNER_BONUS = 100


def _after_round_popups(state, acc, params, detail):
    """An ordinary round gets the daily pick's "every-pick"; a round that answered a friend's
    challenge ("cusn") gets the VS keys and settles that challenge instead. Only the player's
    own challenge list is looked at, so no one else's challenge is ever settled here."""
    cusn = text_param(params, "cusn")
    if not cusn:
        if not text_param(params, "fusn"):
            detail["every-pick"] = sys.modules["commands.pick"].every_pick(state, acc)
        return
    game = int_param(params, "game", 0)
    listed = sys.modules["commands.challenge"]._challenges(acc)
    entry = next((e for e in listed if isinstance(e, dict) and e.get("game") == game
                  and str(e.get("cusn", "")) == cusn), None)
    detail["friend-challenge-canceled"] = entry is None
    if entry is None:
        return
    friend = max(0, int(entry.get("score", 0) or 0))
    detail["friendscore"] = friend
    detail["friendcoin"] = int(entry.get("coin", friend // int(state.table("round", {}).get("coin_per_score", 100))))
    detail["game_coin"] = detail.get("addcoin", 0)
    if int_param(params, "score", 0) > friend:
        acc["coin"] = acc.get("coin", 0) + WINNER_BONUS
        detail.setdefault("bonus", []).append({"name": "winner", "addcoin": WINNER_BONUS, "addcash": 0,
                                               "playcount": 0})
        detail["coin"] = acc["coin"]
    listed.remove(entry)
    detail["challenges"] = listed


def _wrap_gameover():
    base = handlers.HANDLERS["gameover"].func

    def wrapped(state, params):
        acc = state.session_account(params)
        before_total = _best_total(acc)
        percent, share = _level_bonus(acc, max(0, int_param(params, "score", 0)))
        before_coin = acc.get("coin", 0)
        detail = base(state, params)
        if not isinstance(detail, dict):
            return detail
        acc = state.session_account(params)
        game = int_param(params, "game", 0)
        detail["total_beforemaxscore"] = before_total
        detail["total_maxscore"] = _best_total(acc)
        detail["game_maxscore_ever"] = _best(acc, game)
        detail["game_characterbonus"] = percent
        detail["game_levelscorebonus"] = share
        detail["addcoin"] = max(0, acc.get("coin", 0) - before_coin)
        if text_param(params, "fusn"):
            detail["challenge-canceled"] = False
        _after_round_popups(state, acc, params, detail)
        return detail

    handlers.HANDLERS["gameover"].func = wrapped


_wrap_gameover()


def offer_bonus_round(acc, prize=BONUS_OFFER_PRIZE):
    """Records that the bonus game was offered; a later offer replaces an unreported one."""
    acc["_bonusOffer"] = {"cointype": prize if prize in _PRIZES else BONUS_OFFER_PRIZE}


def _count_param(params, key):
    """The parameter as a non-negative integer, or None when it is missing or is not one."""
    text = text_param(params, key, "")
    return int(text) if text.isascii() and text.isdigit() and len(text) <= 9 else None


@command("hiddengameover", session=True)
def hiddengameover(state, params):
    acc = state.session_account(params)
    offer = acc.pop("_bonusOffer", None)
    if not isinstance(offer, dict):
        raise handlers.CommandError(RESULT_NO_BONUS_ROUND, "No bonus round was offered")
    count = _count_param(params, "count")
    ruby = _count_param(params, "ruby")
    cointype = text_param(params, "cointype")
    if count is None or ruby is None:
        raise handlers.CommandError(RESULT_BAD_BONUS_ROUND, "The bonus round's counts are not counts")
    if ruby != 0 or cointype != offer.get("cointype"):
        raise handlers.CommandError(RESULT_BAD_BONUS_ROUND, "Not the bonus round that was offered")
    cap = int(state.table("round", {}).get("bonus_round_max_coin", BONUS_ROUND_MAX_COIN))
    coins = min(count, max(0, cap))
    acc["coin"] = acc.get("coin", 0) + coins
    return {"coin": acc["coin"], "cash": acc.get("cash", 0), "count": coins, "ruby": 0, "cointype": cointype}


# Where each post's offer lives in the account: the container (None: the account itself), then
# the flag, reward type and amount keys.
_OFFERS = {
    "totalScore": ("timeLine", "timeLine-totalScore", "timeLine-totalScore-rewardType",
                   "timeLine-totalScore-rewardAmount"),
    "levelup": ("timeLine", "timeLine-levelup", "timeLine-levelup-rewardType", "timeLine-levelup-rewardAmount"),
    "ranking": (None, "timeLineRanking", "timeLineRankingType", "timeLineRankingAmount"),
}
# Cash for a new level: the account's "levelupCash" (a new player's account gives it), else the
# "round" table's, else none.
LEVELUP_CASH = 0


def _count(value, default):
    return value if isinstance(value, int) and not isinstance(value, bool) and value >= 0 else default


@command("timeline", session=True)
def timeline(state, params):
    acc = state.session_account(params)
    kind = _OFFERS.get(text_param(params, "type"))
    if kind is None:
        raise handlers.CommandError(handlers.RESULT_BAD_REQUEST, "unknown timeline type")
    container, flag, kind_key, amount_key = kind
    offer = acc if container is None else acc.get(container)
    paid = 0
    currency = "coin"
    if isinstance(offer, dict) and offer.get(flag) is True:
        paid = _count(offer.get(amount_key), 0)
        currency = "cash" if offer.get(kind_key) == "cash" else "coin"
        offer[flag] = False
        acc[currency] = acc.get(currency, 0) + paid
    return {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0),
            "addcoin": paid if currency == "coin" else 0, "addcash": paid if currency == "cash" else 0}


def _wrap_gameover_levelup():
    base = handlers.HANDLERS["gameover"].func

    def wrapped(state, params):
        detail = base(state, params)
        if not isinstance(detail, dict):
            return detail
        levels = [b for b in detail.get("bonus", []) if isinstance(b, dict) and b.get("name") == "newlevel"]
        acc = state.session_account(params)
        offers = acc.get("timeLine")
        due = isinstance(offers, dict) and any(offers.get(flag) is True for _, flag, _, _ in _OFFERS.values())
        # The offers the account holds (a level-up post among them) as they stand: with a new
        # level, and with any round while one is due.
        if isinstance(offers, dict) and (levels or due):
            detail["timeLine"] = copy.deepcopy(offers)
        if not levels:
            return detail
        table = state.table("round", {})
        cash = _count(acc.get("levelupCash"), _count(table.get("levelup_cash"), LEVELUP_CASH))
        for b in levels:
            b["addcash"] = cash
        acc["cash"] = acc.get("cash", 0) + cash
        detail["cash"] = acc["cash"]
        return detail

    handlers.HANDLERS["gameover"].func = wrapped


_wrap_gameover_levelup()
