"""The pet invite mission's "invite", for an account switched to it ("inviteMission": true; the
same request from any other account is the friend invitation of invite.py): a friend invited through the platform's message, reported with
"fusn" (and "usn", which the client's request layer leaves out; when it does come it must name
the session's own player, else 400).

A friend can be invited again only after INVITE_GAP seconds (RESULT_TOO_SOON), and a player
sends at most DAILY_LIMIT invitations a server day (RESULT_DAY_LIMIT); both carry an
"errormessage" the client shows in a box. An invitation counts one more in "invites" and pays
INVITE_COINS ("addcoin", with the balance "coin"); reaching a count of STEPS pays that step too:
cash ("addcash", with "cash"), a new character ("newcharacter", and "newcharacter2" when the
step gives two; both are added to the owned characters), the premium pet coupon
("premium-pet-coupon") or a pet ("pet": {"itemcode", "serial"}, added to the player's pets). The
invitation times are kept per friend ("_invited") and "invitees" lists them."""

import sys

import handlers
from handlers import text_param

# The friend invitation (loaded first) keeps the one way of giving a character or a pet.
_invite = sys.modules.get("commands.invite")

RESULT_TOO_SOON = 4
RESULT_DAY_LIMIT = 11
INVITE_GAP = 604800
DAILY_LIMIT = 30
INVITE_COINS = 500
DAY = 86400
STEPS = {
    5: {"addcash": 5},
    10: {"newcharacter": 7},
    20: {"addcash": 10, "newcharacter": 21, "newcharacter2": 44},
    30: {"premium-pet-coupon": True},
    40: {"pet": 71},
}


def _count(acc, key):
    value = acc.get(key, 0)
    return value if isinstance(value, int) and not isinstance(value, bool) else 0


def invite_mission(state, params):
    acc = state.session_account(params)
    if handlers.names_another_player(acc, params):
        return (handlers.RESULT_BAD_REQUEST, "the request names another player")
    fusn = text_param(params, "fusn")
    if not fusn or fusn == acc.get("_usn"):
        return (handlers.RESULT_BAD_REQUEST, "fusn missing")
    now = state.now()
    times = _invite.invited(acc)
    last = times.get(fusn)
    if isinstance(last, int) and now - last < INVITE_GAP:
        return (RESULT_TOO_SOON, "You invited this friend a short while ago. Try again next week.")
    today = [t for t in times.values() if isinstance(t, int) and t // DAY == now // DAY]
    if len(today) >= DAILY_LIMIT:
        return (RESULT_DAY_LIMIT, "You have sent every invitation of today. Try again tomorrow.")
    times[fusn] = now
    invites = _count(acc, "invites") + 1
    acc["invites"] = invites
    acc["coin"] = _count(acc, "coin") + INVITE_COINS
    detail = {"invites": invites, "addcoin": INVITE_COINS, "coin": acc["coin"], "now": now}
    step = STEPS.get(invites, {})
    if "addcash" in step:
        acc["cash"] = _count(acc, "cash") + step["addcash"]
        detail["addcash"] = step["addcash"]
        detail["cash"] = acc["cash"]
    for key in ("newcharacter", "newcharacter2"):
        if key in step:
            _invite.give_character(acc, step[key])
            detail[key] = step[key]
    if step.get("premium-pet-coupon"):
        acc["premium-pet-coupon"] = True
        detail["premium-pet-coupon"] = True
    if "pet" in step:
        detail["pet"] = _invite.give_pet(acc, step["pet"])
    return detail


def _answers(state, params):
    """An account switched to the pet invite mission ("inviteMission": true, a control setting)
    is paid by its rules; the same request from any other account is the friend invitation."""
    return state.session_account(params).get("inviteMission") is True


if _invite is not None:
    _invite.FORMS.append((_answers, invite_mission))
