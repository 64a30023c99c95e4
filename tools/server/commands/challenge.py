"""Friend challenges on the stand-in server: "challengestatus" lists the account's
"challenges" (entries {"game", "fusn" (the player challenged that friend), "cusn" (that friend
challenged the player), "score"}), and "cancelchallenge" drops one.

"cancelchallenge": "game" and either "cusn" (refusing a challenge received from that friend)
or "fusn" (withdrawing one the player sent). The matching entry goes; the reply lists the
challenges left. No such entry answers RESULT_NO_CHALLENGE and nothing changes."""

from handlers import CommandError, command, int_param, text_param

RESULT_NO_CHALLENGE = 30


def _challenges(acc):
    listed = acc.get("challenges")
    if not isinstance(listed, list):
        listed = []
        acc["challenges"] = listed
    return listed


@command("challengestatus", session=True)
def challengestatus(state, params):
    acc = state.session_account(params)
    return {"challenges": _challenges(acc), "now": state.now()}


@command("cancelchallenge", session=True)
def cancelchallenge(state, params):
    acc = state.session_account(params)
    game = int_param(params, "game", 0)
    cusn = text_param(params, "cusn")
    fusn = text_param(params, "fusn")
    key, friend = ("cusn", cusn) if cusn else ("fusn", fusn)
    listed = _challenges(acc)
    for i, entry in enumerate(listed):
        if (isinstance(entry, dict) and friend and entry.get("game") == game
                and str(entry.get(key, "")) == friend):
            del listed[i]
            return {"challenges": listed, "now": state.now()}
    raise CommandError(RESULT_NO_CHALLENGE, "no such challenge")
