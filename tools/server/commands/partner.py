"""The publisher's partner games.

- "zadive-banner": the lobby's partner-game banner reports whether the partner tile game is
  installed ("game-installed" "Y" or "N") from the banner "banner-id". Only an account that
  takes part in the partner mission (its "zadive" object, sent with the login) may report;
  others get RESULT_NO_MISSION. The last report is kept in the mission object ("game-installed",
  "banner-id") and the reply says the partner event runs ("zadive-event-2").
- "gameover" also carries the Quelbo missions a round clears: an account whose "quelbo-pending"
  list (set through the control API) names "quelbo-clear-play1" or
  "quelbo-clear-todaygames-200" gets that key true in its next "gameover" reply, once.
"""

import handlers
from handlers import RESULT_BAD_REQUEST, command, int_param, text_param

RESULT_NO_MISSION = 10
QUELBO_FLAGS = ("quelbo-clear-play1", "quelbo-clear-todaygames-200")


@command("zadive-banner", session=True)
def zadive_banner(state, params):
    acc = state.session_account(params)
    installed = text_param(params, "game-installed")
    if installed not in ("Y", "N"):
        return (RESULT_BAD_REQUEST, "game-installed must be Y or N")
    mission = acc.get("zadive")
    if not isinstance(mission, dict):
        return (RESULT_NO_MISSION, "the partner-game mission is not running")
    mission["game-installed"] = installed
    mission["banner-id"] = int_param(params, "banner-id", 0)
    return {"zadive-event-2": True}


def _wrap_gameover():
    base = handlers.HANDLERS["gameover"].func

    def wrapped(state, params):
        detail = base(state, params)
        if not isinstance(detail, dict):
            return detail
        acc = state.session_account(params)
        pending = acc.pop("quelbo-pending", [])
        for flag in QUELBO_FLAGS:
            if isinstance(pending, list) and flag in pending:
                detail[flag] = True
        return detail

    handlers.HANDLERS["gameover"].func = wrapped


_wrap_gameover()
