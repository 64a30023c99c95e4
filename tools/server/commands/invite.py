"""The friend invitation's "invite". The invite mission's form lives in invite_mission.py (loaded
after this module, so it is looked up when a request comes). The client's request layer leaves
"usn" out of this command, so the screens' requests arrive with "fusn" alone and all go to the
one handler; a "usn" that does come is checked there against the session."""

import sys

from handlers import RESULT_SERVER_ERROR, command


@command("invite", session=True)
def invite(state, params):
    module = sys.modules.get("commands.invite_mission")
    if module is None:
        return (RESULT_SERVER_ERROR, "the invite mission is not loaded")
    return module.invite_mission(state, params)
