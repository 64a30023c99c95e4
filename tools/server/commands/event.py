"""Events the client reports: "event" with its "type". "review": the player went to rate the
app in the store. It is rewarded once per account with the "review" coins below; the reply
carries the balances ("coin", "cash"). Other modules add their types to EVENTS (a handler
takes the account and the request's parameters). An unknown type is refused with 400."""

from handlers import RESULT_BAD_REQUEST, command, text_param

REVIEW_COINS = 500


def _review(acc, params):
    if not acc.get("sentreview"):
        acc["sentreview"] = True
        acc["coin"] = acc.get("coin", 0) + REVIEW_COINS
    return {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0)}


EVENTS = {"review": _review}


@command("event", session=True)
def event(state, params):
    acc = state.session_account(params)
    handler = EVENTS.get(text_param(params, "type"))
    if handler is None:
        return (RESULT_BAD_REQUEST, "unknown event type")
    return handler(acc, params)
