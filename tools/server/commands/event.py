"""Events the client reports: "event" with its "type". "review": the player went to rate the
app in the store. It is rewarded once per account with the "review" coins below; the reply
carries the balances ("coin", "cash"). Other modules add their types to EVENTS (a handler
takes the account and the request's parameters) or, when they need the clock, to
EVENTS_WITH_STATE (a handler takes the server state, the account and the parameters). An unknown type is refused with 400."""

from handlers import RESULT_BAD_REQUEST, command, text_param

REVIEW_COINS = 500


def _review(acc, params):
    if not acc.get("sentreview"):
        acc["sentreview"] = True
        acc["coin"] = acc.get("coin", 0) + REVIEW_COINS
    return {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0)}


EVENTS = {"review": _review}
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
