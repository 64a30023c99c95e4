"""The player's account on the stand-in server: "login", "startgame", "gameover", "refresh".

The starting account is the "account" table (data/server/account.json). Its members go out
in the "login" reply as they are, so the client's account tests read the same file. Two
server-own members shape it:

- "_relative": dotted paths ("tour.tonight12pm", "pets.0.last_coin_charge") whose values in
  the table are seconds from the moment the account is created; they become server times
  then (a 0 stays 0, meaning "none").
- "now" members: the reply's own "now" and the "now" of every object that has one are set
  to the server clock when a reply is built, so each object moves its times by the same
  offset on the client.

"login" needs the platform's access token of the player ("access-token", checked as
login_token.py describes; 14 when it does not hold) and answers the account with the weekly
ranking of the player and the friends it names ("fusn", from the "friends" table), the next
weekly reset and "withdraw-account".

Lives follow the client's rule: one every "life_charge_seconds" (300) while below the maximum.
A round is opened by "startgame" (a life is used unless unlimited lives run or the game is the
free game; checked items come from the inventory or cost coins) and closed by "gameover" with
its round key; the best scores, experience, coins and the weekly six-game and all-game bonuses
follow from the score. A retried start ("again" 1) while its round is open, and a "gameover" sent
again for the round just ended (same game, key and score), get the first reply again with nothing
charged or paid twice: the client resends them when their reply was lost on the way.

These replace the minimal "login" and "refresh" of handlers.py: the registry keeps one
handler per name, so the earlier ones are dropped before these register.
"""

import copy
import secrets
import sys

import handlers
import login_token
from handlers import CommandError, command, int_param, list_param, public_fields, text_param

# The client's experience table: level L covers exp from EXP[L-1] up to EXP[L].
EXP_TABLE = [0, 500, 1500, 3500, 7500, 12700, 19200, 29350, 33858, 41740, 50018, 70711,
             112716, 175725, 280949]

RESULT_NO_LIFE = 2
RESULT_NO_COIN = 3
RESULT_BAD_ROUND = 7
# "login" with an access token the platform did not issue for this player.
RESULT_TOKEN_REFUSED = 14

for _name in ("login", "refresh"):
    handlers.HANDLERS.pop(_name, None)


# --- account times -------------------------------------------------------------------------

def _walk(node, parts):
    """The container and key of a dotted path, or (None, None)."""
    for p in parts[:-1]:
        if isinstance(node, list):
            try:
                node = node[int(p)]
            except (ValueError, IndexError):
                return None, None
        elif isinstance(node, dict):
            node = node.get(p)
        else:
            return None, None
    last = parts[-1]
    if isinstance(node, list):
        try:
            idx = int(last)
        except ValueError:
            return None, None
        return (node, idx) if 0 <= idx < len(node) else (None, None)
    if isinstance(node, dict) and last in node:
        return node, last
    return None, None


def resolve_relative(acc, now):
    """Turns the "_relative" members into server times once per account."""
    if acc.get("_resolved"):
        return
    for path in acc.get("_relative", []):
        holder, key = _walk(acc, path.split("."))
        if holder is None:
            continue
        value = holder[key]
        if isinstance(value, (int, float)) and not isinstance(value, bool) and value != 0:
            holder[key] = int(value) + now
    acc["_resolved"] = True


def stamp_now(node, now):
    """Sets every "now" member of the objects below node (node included) to now."""
    if isinstance(node, dict):
        if "now" in node:
            node["now"] = now
        for v in node.values():
            stamp_now(v, now)
    elif isinstance(node, list):
        for v in node:
            stamp_now(v, now)


def _round_table(state):
    return state.table("round", {})


def catch_up_lives(state, acc, now):
    """Adds the lives that fell due since the last charge time, as the client counts them."""
    step = int(_round_table(state).get("life_charge_seconds", 300))
    while acc.get("nextlifecharge", 0) and acc["nextlifecharge"] < now:
        acc["life"] = acc.get("life", 0) + 1
        if acc["life"] < acc.get("maxlife", 5):
            acc["nextlifecharge"] += step
        else:
            acc["nextlifecharge"] = 0


def life_fields(acc, now):
    return {"life": acc.get("life", 0), "maxlife": acc.get("maxlife", 5), "now": now,
            "nextlifecharge": acc.get("nextlifecharge", 0), "lifetime": acc.get("lifetime", 0)}


def level_of(exp):
    level = 1
    for i in range(1, len(EXP_TABLE)):
        if exp >= EXP_TABLE[i]:
            level = i + 1
    return min(level, 15)


def current_character(acc):
    for c in acc.get("charcterlist", []):
        if isinstance(c, dict) and c.get("character") == acc.get("character"):
            return c
    return None


def prepared_account(state, usn):
    acc = state.account(usn)
    now = state.now()
    resolve_relative(acc, now)
    catch_up_lives(state, acc, now)
    return acc, now


def session_account(state, params):
    acc = state.session_account(params)
    now = state.now()
    resolve_relative(acc, now)
    catch_up_lives(state, acc, now)
    return acc, now


# --- commands ------------------------------------------------------------------------------

def next_weekly_reset(now):
    """The next Monday 00:00 (UTC) after now: when the weekly ranking starts again."""
    week = 7 * 86400
    # 1970-01-01 was a Thursday; Monday 00:00 falls 4 days into each epoch week.
    since_monday = (now - 4 * 86400) % week
    return now - since_monday + week


def ranking_row(usn, record):
    """One row of "weekly-ranking" as the client's friend records read it."""
    return {
        "usn": usn,
        "score": int(record.get("score", 0)),
        "score-lastweek": int(record.get("score-lastweek", 0)),
        "score-best": int(record.get("score-best", 0)),
        "character": int(record.get("character", 1)),
        "pet_itemcode": int(record.get("pet_itemcode", 0)),
        "lifesent": int(record.get("lifesent", 0)),
        "begged": int(record.get("begged", 0)),
        "blocksave": "Y" if record.get("blocksave") else "N",
        "blockmessage": "Y" if record.get("blockmessage") else "N",
        "sleeping": bool(record.get("sleeping", False)),
        "wakeupsended": False,
    }


def weekly_ranking(state, usn, acc, friend_ids):
    """The player's row and one per friend the server knows (the "friends" table, or a friend
    who has played here), in the order the client sent the friends."""
    table = state.table("friends", {}).get("players", {})
    rows = [ranking_row(usn, {"character": acc.get("character", 1),
                              "score": acc.get("_weekscore", 0),
                              "blocksave": acc.get("blocksave", False),
                              "blockmessage": acc.get("blockmessage", False),
                              "score-best": max([r.get("score", 0) for r in acc.get("ranking", [])
                                                 if isinstance(r, dict)] or [0])})]
    seen = {usn}
    for fid in friend_ids:
        if not isinstance(fid, str) or fid in seen:
            continue
        seen.add(fid)
        if isinstance(table.get(fid), dict):
            rows.append(ranking_row(fid, table[fid]))
        elif fid in state.accounts:
            other = state.accounts[fid]
            rows.append(ranking_row(fid, {"character": other.get("character", 1),
                                          "score": other.get("_weekscore", 0)}))
    return rows


@command("login")
def login(state, params):
    """The game-server login. The platform's access token must be the one the platform gave
    this player (login_token.py): any other token, or none, is refused with 14 before the
    account is looked at, which sends the client back to its title scene to log in again.

    A withdrawn account ("withdraw-account" set on it, e.g. through the control path) answers
    only {"withdraw-account": true} until a login that carries "revive-account" clears it."""
    usn = text_param(params, "usn")
    if not usn:
        return (handlers.RESULT_BAD_REQUEST, "usn missing")
    if not login_token.check(usn, text_param(params, "access-token")):
        return (RESULT_TOKEN_REFUSED, "the platform did not issue this login")
    acc, now = prepared_account(state, usn)
    if acc.get("withdraw-account"):
        if text_param(params, "revive-account") != "1":
            return {"withdraw-account": True, "now": now}
        acc["withdraw-account"] = False
    newuser = bool(acc.pop("_new", False))
    acc["_name"] = text_param(params, "katalk-name")
    acc["_mid"] = text_param(params, "mid")
    # The player's language, for the texts of this session's replies (texts.py).
    acc["_lang"] = text_param(params, "lang", "en")
    # The app friends the client names; "recom" may only name one of them.
    acc["_friends"] = [f for f in list_param(params, "fusn") if isinstance(f, str)]
    detail = public_fields(acc)
    stamp_now(detail, now)
    detail["withdraw-account"] = False
    detail["weekly-ranking"] = weekly_ranking(state, usn, acc, list_param(params, "fusn"))
    detail["nextreset"] = next_weekly_reset(now)
    detail["sessionid"] = state.open_session(usn)
    detail["now"] = now
    detail["newuser"] = newuser
    attend7 = sys.modules.get("commands.attend7")
    if attend7 is not None:
        attend7.login_fields(acc, now, detail)
    return detail


@command("refresh", session=True)
def refresh(state, params):
    acc, now = session_account(state, params)
    detail = {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0),
              "unread-messages": acc.get("unread-messages", 0)}
    detail.update(life_fields(acc, now))
    return detail


def item_effects(table, effects_of, code, game):
    """The effect codes of an item in a round of the game: the own item (400) has the game's own
    effect where the round table names one."""
    if code == "400":
        own = table.get("own_item_effects", {}).get(str(game))
        if own is not None:
            return own
    return effects_of.get(code, [])


@command("startgame", session=True)
def startgame(state, params):
    acc, now = session_account(state, params)
    table = _round_table(state)
    game = int_param(params, "game", 0)
    if not 1 <= game <= int(table.get("games", 40)):
        raise CommandError(handlers.RESULT_BAD_REQUEST, "no such game")
    unlimited = acc.get("lifetime", 0) > now
    free = game == acc.get("freegame", 0)
    if acc.get("life", 0) <= 0 and not unlimited and not free:
        raise CommandError(RESULT_NO_LIFE, "no hearts left")

    # Items: free today costs nothing, else one from the stock when there is one, else bought
    # with coins at today's price. The game's own item travels as "item" 400 with "exitem".
    day = sys.modules.get("commands.itemstart")
    prices = table.get("item_prices", {})
    effects_of = table.get("item_effects", {})
    inventory = acc.setdefault("inventory", {})
    items = [text_param({"i": v}, "i") for v in list_param(params, "item")]
    cost, effects, from_stock = 0, [], []
    for code in items:
        if code not in prices:
            continue
        today = day.price_today(acc, code, now, prices) if day else int(prices[code])
        if today == 0 and day and day.is_free_today(acc, code, now):
            pass
        elif isinstance(inventory.get(code), int) and inventory[code] > 0:
            from_stock.append(code)
        else:
            cost += today
        effects.extend(int(e) for e in item_effects(table, effects_of, code, game))
    if cost > acc.get("coin", 0):
        raise CommandError(RESULT_NO_COIN, "not enough coins")
    acc["coin"] = acc.get("coin", 0) - cost
    for code in from_stock:
        inventory[code] -= 1

    if not unlimited and not free:
        was_full = acc.get("life", 0) >= acc.get("maxlife", 5)
        acc["life"] -= 1
        if was_full or not acc.get("nextlifecharge"):
            acc["nextlifecharge"] = now + int(table.get("life_charge_seconds", 300))

    acc["_log_serial"] = acc.get("_log_serial", 0) + 1
    gamekey = secrets.token_hex(8)
    acc["_round"] = {"game": game, "gamekey": gamekey, "start": now}
    detail = {
        "coin": acc["coin"],
        "time-bonus": 0.0,
        "magic-itemcode": 0,
        "effects": effects,
        "petEffects": [],
        "magic1": acc.get("magic1", 0),
        "magic2": acc.get("magic2", 0),
        "magicstep": acc.get("magicstep", 1),
        "gamekey": gamekey,
        "freegame": acc.get("freegame", 0),
        "log_serial": acc["_log_serial"],
        "inventory": copy.deepcopy(inventory),
    }
    if day:
        if "301" in items:
            detail["magic-itemcode"] = day.magic_draw(acc)
        detail["ranking"] = day.friend_ranking(state, acc.get("_usn", ""), acc, game)
        serial = int_param(params, "character-serial", 0)
        if serial and day.trial_valid(acc, serial, now):
            detail["experience-randomKey"] = secrets.token_hex(6)
            # The trial character's purchase after the round names this key.
            acc["_experience_serial"] = detail["experience-randomKey"]
    detail.update(life_fields(acc, now))
    return detail


# Members of the account that the round end hands back as they stand (offers and events).
PASS_THROUGH = ("special-purchase-new", "special-purchase-event", "special-package-event", "special-conan",
                "free-game-time", "bonus-event", "new-wakeup", "wakeup2",
                "lockin_event", "gachaInfo", "rubySale", "nbu", "buffTime", "tour", "tour-medals",
                "timeMachineEvent", "rouletteGacha", "bestgames", "free-magic", "freegame")


@command("gameover", session=True)
def gameover(state, params):
    acc, now = session_account(state, params)
    table = _round_table(state)
    game = int_param(params, "game", 0)
    score = max(0, int_param(params, "score", 0))
    rnd = acc.get("_round")
    if not rnd or rnd.get("gamekey") != text_param(params, "gamekey") or rnd.get("game") != game:
        raise CommandError(RESULT_BAD_ROUND, "no such round")
    del acc["_round"]

    # Best scores: the table keeps one row per game, ranked by score among the player's games.
    ranking = acc.setdefault("ranking", [])
    row = next((r for r in ranking if isinstance(r, dict) and r.get("game") == game), None)
    first_play = row is None or row.get("score", 0) == 0
    before_best = 0 if row is None else row.get("score", 0)
    is_max = row is None or score > row.get("score", 0)
    if row is None:
        row = {"game": game, "score": 0, "ranking": 0}
        ranking.append(row)
    if is_max:
        row["score"] = score
    for place, r in enumerate(sorted(ranking, key=lambda r: -r.get("score", 0)), start=1):
        r["ranking"] = place

    # Coins, experience and the weekly play bonuses.
    bonus = []
    acc["coin"] = acc.get("coin", 0) + score // int(table.get("coin_per_score", 100))
    played = {r["game"] for r in ranking if r.get("score", 0) > 0}
    weekly = acc.setdefault("_weekly", {})
    if len(played) >= 6 and not weekly.get("play6"):
        weekly["play6"] = True
        bonus.append({"name": "play6", "addcoin": 600, "addcash": 0, "playcount": len(played)})
        acc["coin"] += 600
    if len(played) >= int(table.get("games", 40)) and not weekly.get("playall"):
        weekly["playall"] = True
        bonus.append({"name": "playall", "addcoin": 3000, "addcash": 0, "playcount": len(played)})
        acc["coin"] += 3000
    newlevel = 0
    ch = current_character(acc)
    if ch is not None:
        before = ch.get("level", 1)
        ch["exp"] = ch.get("exp", 0) + score // int(table.get("exp_per_score", 50))
        ch["level"] = level_of(ch["exp"])
        if ch["level"] > before:
            newlevel = ch["level"]
            bonus.append({"name": "newlevel", "addcoin": 0, "addcash": 0, "playcount": 0})

    detail = {
        "game_ismaxscore": is_max,
        "game_score": score,
        "gameranking": copy.deepcopy(ranking),
        "coin": acc["coin"],
        "cash": acc.get("cash", 0),
        "unread-messages": acc.get("unread-messages", 0),
        "bonus": bonus,
        "exp": ch.get("exp", 0) if ch else 0,
        "newlevel": newlevel,
        "firstplaystamp": first_play,
        "playall-pet-coupon": any(b["name"] == "playall" for b in bonus),
        # The round came within 80 percent of the best before it.
        "80-percent": before_best > 0 and score * 5 >= before_best * 4,
        "weekfirstplay": first_play,
        "play6": {"cleared": len(played) >= 6, "rewarded": False, "before-cleared": not any(
            b["name"] == "play6" for b in bonus) and len(played) >= 6},
        "playall": {"cleared": len(played) >= int(table.get("games", 40)), "rewarded": False,
                    "before-cleared": True},
        "total_maxscore": sum(r.get("score", 0) for r in ranking),
        "free-item": {"playcount": acc.get("_log_serial", 0)},
    }
    for key in PASS_THROUGH:
        if key in acc:
            detail[key] = copy.deepcopy(acc[key])
    detail.update(life_fields(acc, now))
    stamp_now(detail, now)
    return detail


# --- repeats of a lost reply -----------------------------------------------------------------
# A client whose reply was lost in transport sends the same request again. These wrap the whole
# command (every feature module's part included), so a repeat gets the first answer whole and
# nothing is charged or paid a second time.

def _start_again(base, state, params):
    """"startgame" with "again" 1 is the retry of a start whose reply never arrived: while the
    round that start opened for the same game is still open, its reply answers again and no
    second life, coin or stocked item is taken. Without an open round it starts one as usual."""
    acc, _ = session_account(state, params)
    rnd = acc.get("_round")
    if (int_param(params, "again", 0) == 1 and isinstance(rnd, dict) and "reply" in rnd
            and rnd.get("game") == int_param(params, "game", 0)):
        return copy.deepcopy(rnd["reply"])
    detail = base(state, params)
    rnd = acc.get("_round")
    if isinstance(detail, dict) and isinstance(rnd, dict):
        rnd["reply"] = copy.deepcopy(detail)
    return detail


def _gameover_again(base, state, params):
    """A "gameover" of the round the server ended last, with the same game, key and score, is the
    retry of a round end whose reply never arrived: that round's reply answers again. Another
    score under that key is no repeat and is refused as any closed round is (7)."""
    acc, _ = session_account(state, params)
    ended = acc.get("_ended")
    asked = {"game": int_param(params, "game", 0), "gamekey": text_param(params, "gamekey"),
             "score": int_param(params, "score", 0)}
    if isinstance(ended, dict) and all(ended.get(k) == v for k, v in asked.items()):
        return copy.deepcopy(ended["reply"])
    detail = base(state, params)
    if isinstance(detail, dict):
        acc["_ended"] = dict(asked, reply=copy.deepcopy(detail))
    return detail


handlers.wrap_outermost("startgame", _start_again)
handlers.wrap_outermost("gameover", _gameover_again)
