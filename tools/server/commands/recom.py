"""The recommender choice of a new player: "recom" with "fusn" (the app friend who recommended
the game).

The player is the session's. The client's request layer leaves "usn" out of every command but
"login" and "notification", so it normally does not come; when it does and names anyone else,
the request is refused with 400. The friend
must be one of the app friends the player's last "login" named ("fusn"): any other answers
RESULT_NOT_FRIEND. A player chooses once: a second choice answers RESULT_ALREADY_CHOSEN. The
choice pays RECOM_COINS coins ("addcoin", with the balance in "coin"), and a friend who has
an account here counts one more new player in its "recom-event"."new-recomcount". Each
refusal carries its "errormessage"."""

import handlers
from handlers import command, text_param

RESULT_NOT_FRIEND = 3
RESULT_ALREADY_CHOSEN = 4
RECOM_COINS = 500


@command("recom", session=True)
def recom(state, params):
    acc = state.session_account(params)
    if handlers.names_another_player(acc, params):
        return (handlers.RESULT_BAD_REQUEST, "the request names another player")
    fusn = text_param(params, "fusn")
    friends = acc.get("_friends")
    if not fusn or fusn == acc.get("_usn") or not isinstance(friends, list) or fusn not in friends:
        return (RESULT_NOT_FRIEND, "This player is not one of your friends.")
    if acc.get("_recommender"):
        return (RESULT_ALREADY_CHOSEN, "You have already chosen who told you about the game.")
    acc["_recommender"] = fusn
    acc["coin"] = int(acc.get("coin", 0)) + RECOM_COINS
    other = state.accounts.get(fusn)
    if isinstance(other, dict):
        event = other.get("recom-event")
        if isinstance(event, dict):
            count = event.get("new-recomcount", 0)
            event["new-recomcount"] = (count if isinstance(count, int) else 0) + 1
    return {"coin": acc["coin"], "addcoin": RECOM_COINS}
