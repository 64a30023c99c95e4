"""The regular special event (hidden objects): "event" with "type" "regular-event" and
"regularEvent-confirm".

The event's state is the account's "regularEvent" object, which "login" hands out as it stands
while the account has one: "isAllClear", one "object<N>" per kind (N the kind index from 0)
with "currentCount", "maxCount", "remainTime" (server time from which the kind may show again)
and "rewardPossible", and "todayReward" / "nextReward".

A find ("objectNum" = kind index) counts one object of a kind that is still collecting; the
kind then rests REST_SECONDS (or the account's "_regularEvent-rest"). Reaching the target makes
the reward claimable. A claim pays CLAIM_COINS once for a claimable kind; once every kind is
reached and claimed the event is all clear (its kinds are then all complete). Refused: no event (RESULT_NO_EVENT),
a kind the event has not (400), a kind already complete (RESULT_KIND_DONE), a claim of a kind
that is not claimable (RESULT_NOT_CLAIMABLE)."""

import sys

from handlers import RESULT_BAD_REQUEST, CommandError, command, int_param

RESULT_NO_EVENT = 7
RESULT_KIND_DONE = 8
RESULT_NOT_CLAIMABLE = 9
REST_SECONDS = 0
CLAIM_COINS = 300


def _count(obj, key):
    value = obj.get(key, 0)
    return value if isinstance(value, int) and not isinstance(value, bool) else 0


def _running_kind(acc, params):
    """(event, kind object) of the request's "objectNum", or the refusal."""
    event = acc.get("regularEvent")
    if not isinstance(event, dict):
        raise CommandError(RESULT_NO_EVENT, "the event does not run")
    obj = event.get("object%d" % int_param(params, "objectNum", -1))
    if not isinstance(obj, dict):
        raise CommandError(RESULT_BAD_REQUEST, "no such kind")
    return event, obj


def _all_clear(event):
    kinds = [v for k, v in event.items() if k.startswith("object") and isinstance(v, dict)]
    return bool(kinds) and all(_count(o, "currentCount") >= _count(o, "maxCount") and not o.get("rewardPossible")
                               for o in kinds)


def find(state, acc, params):
    event, obj = _running_kind(acc, params)
    if _count(obj, "currentCount") >= _count(obj, "maxCount"):
        return (RESULT_KIND_DONE, "this kind is complete")
    now = int(state.now())
    obj["currentCount"] = _count(obj, "currentCount") + 1
    obj["remainTime"] = now + (_count(event, "restSeconds") if "restSeconds" in event else REST_SECONDS)
    obj["rewardPossible"] = obj["currentCount"] >= _count(obj, "maxCount")
    return {"regularEvent": {"objectNum": int_param(params, "objectNum", -1), "currentCount": obj["currentCount"],
                             "maxCount": _count(obj, "maxCount"), "now": now, "remainTime": obj["remainTime"],
                             "rewardPossible": obj["rewardPossible"]},
            "isAllClear": bool(event.get("isAllClear"))}


@command("regularEvent-confirm", session=True)
def confirm(state, params):
    acc = state.session_account(params)
    event, obj = _running_kind(acc, params)
    if not obj.get("rewardPossible"):
        return (RESULT_NOT_CLAIMABLE, "nothing to claim for this kind")
    obj["rewardPossible"] = False
    acc["coin"] = acc.get("coin", 0) + CLAIM_COINS
    event["isAllClear"] = _all_clear(event)
    return {"isAllClear": event["isAllClear"], "coin": acc["coin"],
            "unread-messages": acc.get("unread-messages", 0), "addCoin": CLAIM_COINS}


_event = sys.modules.get("commands.event")
if _event is not None:
    _event.EVENTS_WITH_STATE["regular-event"] = find
