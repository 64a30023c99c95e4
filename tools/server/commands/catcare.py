"""The cat care commands of the stand-in server. So far "catcare/info": the care state of the
player's cat as the lobby opens the care scene — the gauges ("love", "food", "clean"), the
time of the last act ("lastact", 0 when none) and the five act cool-downs ("nextact1" to
"nextact5", server times, 0 when none), with the reply's "now" so the client moves the times
onto its own clock. The state is the account's "care" object."""

import sys

from handlers import command

# The account module (loaded before this one: modules load in name order) turns the table's
# relative times into server times and catches up lives.
_account = sys.modules.get("commands.account")

CARE_KEYS = ("love", "food", "clean", "lastact", "nextact1", "nextact2", "nextact3", "nextact4", "nextact5")


def _number(value):
    return value if isinstance(value, int) and not isinstance(value, bool) and value >= 0 else 0


@command("catcare/info", session=True)
def catcare_info(state, params):
    if _account is not None:
        acc, now = _account.session_account(state, params)
    else:
        acc, now = state.session_account(params), state.now()
    care = acc.get("care") if isinstance(acc.get("care"), dict) else {}
    detail = {key: _number(care.get(key, 0)) for key in CARE_KEYS}
    detail["now"] = now
    return detail
