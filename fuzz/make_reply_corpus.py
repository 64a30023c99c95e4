#!/usr/bin/env python3
"""Records the seed corpus of fuzz/reply_decode.cpp: real reply bodies of the local server,
run with the fuzz target's fixed packet key, for every kind of reply the decoder meets
(plain and "z" replies, session codes, server codes, each garbage form of the fault switch).

    python3 fuzz/make_reply_corpus.py --content build/content --out tests/fuzz_corpus/reply_decode

With --handlers it writes instead the seeds of fuzz/reply_handlers.cpp for the handlers after
the first seven (whose seeds came from the shop and login tests): a handler byte, a form byte
and a small plain reply, a success and a refusal for each.

    python3 fuzz/make_reply_corpus.py --handlers tests/fuzz_corpus/reply_handlers
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "server"))

import cipher  # noqa: E402
from client import Client, request_body  # noqa: E402


def fuzz_key():
    return bytes(((i * 151 + 3) ^ (i >> 2)) & 0xFF for i in range(512))


# The handlers of fuzz/reply_handlers.cpp from the eighth on, in its table's order.
HANDLERS = ["message", "event", "friendinfo", "pet/getcoin", "viewmessage", "invitees", "lastweek",
            "checkmessage", "challengestatus", "startgame", "experienceValidation", "cancelchallenge",
            "buyitem", "pet/info", "catcare/info", "every/game/paging", "moretime", "startgame2", "gameover",
            "hiddengameover", "cancelchallenge pause", "cancelchallenge rank", "timeline", "pick", "recom",
            "invite", "invitees mission", "every/paging", "every/paging top", "gachaInfo",
            "every/paging table", "boast", "boast-check", "attend7", "attend7 new", "roulette spin",
            "roulette ok", "pet/buy", "pet/buy from pet", "pet/select", "pet/sell", "pet/levelup", "gacha",
            "getreward", "mission event", "selectchar", "buy character", "selectchar experience",
            "startgame challenge", "cancelchallenge sent", "buyitem package", "every/showInfo",
            "wxAttendance", "event wakeup", "event mileage", "event custom", "zadive-banner", "event guide",
            "levelup", "buy event", "selectchar event", "gachaInfo event", "catcare/info user",
            "pet/levelup user", "catcare/info select", "timeline congratulation", "timeline levelup",
            "purchase gift", "purchase gift table", "purchase monthly", "linebalance ruby sale",
            "invite mission", "buy character purchase", "buy character experience", "catcare/info character",
            "selectchar care", "pet/info inventory", "pet/getcoin info", "pet/select info",
            "every/friend/paging", "pet/getcoin rank", "friendinfo menu", "event review",
            "event bingo mission", "startgame check", "buyitem package start", "buyitem magic",
            "challengestatus start", "gameover send challenge", "gameover recv challenge", "event challenge",
            "blocksave", "linecredit", "blockmessage", "delaccount", "boast rank", "catcare/act",
            "catcare/getbonus", "catcare/cancelbonus", "catcare/change", "every/showInfo agree",
            "every/mission effect", "every/mission rankup", "every/yearweek/paging", "every/game/paging rank",
            "lastweek rank", "weeklygame", "area/ranking", "area/change", "friendinfo area", "halloffame", "tournament/signup",
            "linebalance induction", "selectchar invite", "regularEvent-confirm", "linebalance resend",
            "purchase resend", "purchase invitation", "purchase invitation pay user"]

# A detail with the members many replies share, for the mutator to reshape.
DETAIL = {"now": 1400000000, "coin": 1200, "cash": 30, "ball": 5, "milk": 2, "addcoin": 10, "list": [],
          "message": [{"type": 1, "fusn": "f-1", "mid": 7}], "gameinfo": {"game": 1, "score": 900},
          "pet": {"code": 1, "level": 2}, "character": {"code": 1}, "reward": {"type": 1, "value": 3},
          "userlist": [{"userid": "f-1", "usn": "f-1", "name": "Mimi", "pic": "http://x/f-1.png", "show_info": 0,
                        "score": 900}],
          "ranking": 1, "area-region": 2, "area_next_region": 0, "area-ranking": 1,
          "gamescores": [{"game": 13, "score": 900}], "weeklymaxscore": 1200}


def handler_seeds(out):
    os.makedirs(out, exist_ok=True)
    compact = {"separators": (",", ":"), "sort_keys": True}
    for i, name in enumerate(HANDLERS):
        stem = name.replace("/", "_").replace(" ", "_")
        for suffix, reply in [("0", {"result": 0, "detail": DETAIL}),
                              ("3", {"result": 3, "errormessage": "no"})]:
            with open(os.path.join(out, "h%02d_%s_%s" % (i + 7, stem, suffix)), "wb") as f:
                f.write(bytes([i + 7, 0]) + json.dumps(reply, **compact).encode())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content")
    ap.add_argument("--out")
    ap.add_argument("--handlers")
    args = ap.parse_args()
    if args.handlers:
        handler_seeds(args.handlers)
        return 0
    if not args.content or not args.out:
        ap.error("--content and --out, or --handlers")
    os.makedirs(args.out, exist_ok=True)

    with tempfile.TemporaryDirectory() as tmp:
        keys = os.path.join(tmp, "keys.json")
        with open(keys, "w") as f:
            json.dump({"packet_key": fuzz_key().hex(), "scramble_word": "0x1"}, f)
        port_file = os.path.join(tmp, "port")
        proc = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "server", "server.py"),
                                 "--content", args.content, "--port", "0", "--port-file", port_file,
                                 "--keys", keys, "--now", "1400000000", "--quiet"])
        try:
            for _ in range(500):
                if os.path.exists(port_file):
                    break
                time.sleep(0.02)
            with open(port_file) as f:
                port = int(f.read())
            c = Client("http://127.0.0.1:%d" % port, cipher=cipher.PacketCipher(fuzz_key()))

            def record(name, cmd, params):
                status, body = c.post_command(cmd, params)
                with open(os.path.join(args.out, name), "wb") as f:
                    f.write(body)

            record("notification", "notification", {"bsid": ""})
            status, body = c.post_command("login", {"usn": "seed", "bsid": ""})
            root = cipher.decode_reply(c.cipher, body)
            with open(os.path.join(args.out, "login"), "wb") as f:
                f.write(body)
            sid = root["detail"]["sessionid"]
            record("refresh", "refresh", {"bsid": sid})
            record("session_expired", "refresh", {"bsid": "unknown"})
            c.post_command("login", {"usn": "seed", "bsid": ""})
            record("other_device", "refresh", {"bsid": sid})
            record("unknown_command", "nosuch", {"bsid": ""})
            c.control("settings", {"compress": "always"})
            record("notification_z", "notification", {"bsid": ""})
            record("login_z", "login", {"usn": "seed2", "bsid": ""})
            c.control("settings", {"compress": "command"})
            for name, fault in [("result_500", {"kind": "result", "value": 500, "message": "boom"}),
                                ("result_minus1", {"kind": "result", "value": -1}),
                                ("garbage_cipher", {"kind": "garbage", "value": "cipher"}),
                                ("garbage_json", {"kind": "garbage", "value": "json"}),
                                ("garbage_inflate", {"kind": "garbage", "value": "inflate"}),
                                ("garbage_noresult", {"kind": "garbage", "value": "noresult"})]:
                c.control("fault", fault)
                record(name, "notification", {"bsid": ""})
            c.control("shutdown", {})
        finally:
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
    # Short forms the server never sends.
    for name, body in [("z_short", b"z0000"), ("z_cap", b"z01000001" + b"000"), ("z_zero", b"z00000000000")]:
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(body)
    return 0


if __name__ == "__main__":
    sys.exit(main())
