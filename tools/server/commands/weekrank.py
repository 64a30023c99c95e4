"""The weekly ranking's commands and the players' profile pictures.

"message" with "key" = "sendlife": a life for the friend "to". A friend whose record in the
"friends" table refuses lives ("blocksave") answers RESULT_REFUSES_LIVES; a second life to the
same friend within COOL_DOWN seconds answers RESULT_TOO_SOON with its own text. Otherwise the
life is recorded on the sender's account ("_lifesent", by friend) and the reply carries the
friend's "blocksave" and "blockmessage" ("Y"/"N"), "lifesend_addCoin" with the coins after the
send ("lifesend_coin", LIFE_COINS more) and "wakeup" when the client asked to wake the friend.

"every/paging": one page (PAGE_SIZE rows) of the all-player ranking, every player the server
knows (the "friends" table and the accounts that have played here) by this week's score;
"page_num" picks the page, "my_rank" = 1 the page that holds the player instead. Rows carry
"userid", "katalk_name", "katalk_picture" (a picture of this server's "/profile/" path),
"character", "pet", "rank", "score" and "percentage". "every/friend/paging" ranks only the
players named in "fusn", on one page.

GET /profile/<id>.png answers a small PNG for any id made of letters, digits, "-" and "_"; ids
that start with "html-" answer an HTML page instead and ids that start with "empty-" an empty
body (with status 200), as a platform's picture host may. A missing picture (404) and a slow
one are fault switches on the path ("status=404,path=/profile/x.png", "delay=...").
"""

import re
import struct
import zlib

from handlers import command, content, int_param, list_param, text_param

RESULT_REFUSES_LIVES = 3
RESULT_TOO_SOON = 6
COOL_DOWN = 7200
LIFE_COINS = 10
PAGE_SIZE = 10
PICTURE_PREFIX = "/profile/"


def _friend_record(state, usn):
    players = state.table("friends", {}).get("players", {})
    record = players.get(usn)
    return record if isinstance(record, dict) else None


@command("message", session=True)
def message(state, params):
    acc = state.session_account(params)
    now = state.now()
    to = text_param(params, "to")
    if not to or text_param(params, "key") != "sendlife":
        return (400, "nothing to send")
    record = _friend_record(state, to) or {}
    if record.get("blocksave"):
        return (RESULT_REFUSES_LIVES, "This friend does not take hearts")
    sent = acc.setdefault("_lifesent", {})
    last = sent.get(to, 0)
    if last and now - last < COOL_DOWN:
        return (RESULT_TOO_SOON, "A heart went to this friend less than two hours ago")
    sent[to] = now
    acc["coin"] = int(acc.get("coin", 0)) + LIFE_COINS
    reply = {
        "blocksave": "N",
        "blockmessage": "Y" if record.get("blockmessage") else "N",
        "lifesend_addCoin": True,
        "lifesend_coin": acc["coin"],
        "now": now,
    }
    if text_param(params, "wakeup") == "1":
        reply["wakeup"] = True
    return reply


def _players(state):
    """(usn, score, character) of every player the server knows."""
    out = {}
    for usn, record in state.table("friends", {}).get("players", {}).items():
        if isinstance(record, dict):
            out[usn] = (int(record.get("score", 0)), int(record.get("character", 1)))
    for usn, acc in state.accounts.items():
        out[usn] = (int(acc.get("_weekscore", 0)), int(acc.get("character", 1)))
    return out


def _rows(ranked, base_url, start):
    total = max(len(ranked), 1)
    rows = []
    for i, (usn, (score, character)) in enumerate(ranked[start:start + PAGE_SIZE]):
        rank = start + i + 1
        rows.append({"userid": usn, "katalk_name": usn, "katalk_picture": base_url + PICTURE_PREFIX + usn + ".png",
                     "character": character, "pet": 0, "rank": rank, "score": score,
                     "percentage": round(rank * 100.0 / total, 3)})
    return rows


def _ranked(players):
    return sorted(players.items(), key=lambda item: (-item[1][0], item[0]))


def _base_url(state):
    return getattr(state, "base_url", "") or "http://127.0.0.1"


@command("every/paging", session=True)
def every_paging(state, params):
    acc = state.session_account(params)
    ranked = _ranked(_players(state))
    pages = max(1, (len(ranked) + PAGE_SIZE - 1) // PAGE_SIZE)
    page = max(1, min(int_param(params, "page_num", 1), pages))
    if int_param(params, "my_rank", 0) == 1:
        me = acc.get("_usn")
        for i, (usn, _) in enumerate(ranked):
            if usn == me:
                page = i // PAGE_SIZE + 1
    return {"currentPage": page, "hasNextPage": page < pages,
            "everyRankScoreList": _rows(ranked, _base_url(state), (page - 1) * PAGE_SIZE),
            "my-before-yearweek-score": {"score": 0, "rank": 0, "percentage": 0}}


@command("every/friend/paging", session=True)
def every_friend_paging(state, params):
    state.session_account(params)
    named = set(u for u in list_param(params, "fusn") if isinstance(u, str))
    players = {usn: v for usn, v in _players(state).items() if usn in named}
    return {"currentPage": 1, "hasNextPage": False,
            "everyRankScoreList": _rows(_ranked(players), _base_url(state), 0)}


def picture_png(width=8, height=8):
    """A PNG signature and header: what the client's texture cache reads of a picture."""
    ihdr = b"IHDR" + struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + ihdr + struct.pack(">I", zlib.crc32(ihdr) & 0xffffffff)


@content(PICTURE_PREFIX)
def picture(content_dir, rel):
    if not re.fullmatch(r"[A-Za-z0-9_-]+\.(png|jpg)", rel):
        return None
    if rel.startswith("html-"):
        return b"<html><body>No picture here</body></html>\n"
    if rel.startswith("empty-"):
        return b""
    return picture_png()
