"""Events the client reports: "event" with its "type". "review": the player went to rate the
app in the store. It is rewarded once per account with the "review" coins below; the reply
carries the balances ("coin", "cash"). Other modules add their types to EVENTS (a handler
takes the account and the request's parameters) or, when they need the clock, to
EVENTS_WITH_STATE (a handler takes the server state, the account and the parameters). An unknown type is refused with 400."""

from handlers import RESULT_BAD_REQUEST, CommandError, command, int_param, text_param

REVIEW_COINS = 500


def _review(acc, params):
    if not acc.get("sentreview"):
        acc["sentreview"] = True
        acc["coin"] = acc.get("coin", 0) + REVIEW_COINS
    return {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0)}


# The wake-up event: "reward" names a step (5, 10, 30 or 50 wake-ups) of the account's
# "wakeup-event", claimed once when the count has reached it; the reply's "wakeup-event" is the
# record after the claim with the coins added ("addcoin") and the balance ("coin").
WAKEUP_COINS = {5: 500, 10: 1000, 30: 3000, 50: 5000}
RESULT_WAKEUP_REFUSED = 31


def _wakeup(acc, params):
    record = acc.get("wakeup-event")
    step = int_param(params, "reward", 0)
    if not isinstance(record, dict) or step not in WAKEUP_COINS:
        raise CommandError(RESULT_BAD_REQUEST, "no such wake-up step")
    count = record.get("wakeup-count", 0)
    key = "reward%d" % step
    if not isinstance(count, int) or count < step or record.get(key):
        raise CommandError(RESULT_WAKEUP_REFUSED, "that step is not open")
    record[key] = True
    acc["coin"] = acc.get("coin", 0) + WAKEUP_COINS[step]
    reply = {k: bool(record.get(k, False)) for k in ("reward%d" % s for s in WAKEUP_COINS)}
    reply.update({"wakeup-count": count, "addcoin": WAKEUP_COINS[step], "coin": acc["coin"]})
    return {"wakeup-event": reply}


EVENTS = {"review": _review, "wakeup": _wakeup}
# Types whose handler also needs the server state (its clock): handler(state, acc, params).
EVENTS_WITH_STATE = {}


@command("event", session=True)
def event(state, params):
    acc = state.session_account(params)
    kind = text_param(params, "type")
    if kind in EVENTS_WITH_STATE:
        return EVENTS_WITH_STATE[kind](state, acc, params)
    handler = EVENTS.get(kind)
    if handler is None:
        return (RESULT_BAD_REQUEST, "unknown event type")
    return handler(acc, params)
