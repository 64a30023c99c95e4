"""The stand-in server's "pet/info": the current record of one of the player's pets by
"serial" ("serial", "itemcode", "exp", "coin_charged", "last_coin_charge", "now"). A serial the
account does not own answers RESULT_NO_PET."""

from handlers import CommandError, command, int_param

RESULT_NO_PET = 40


@command("pet/info", session=True)
def pet_info(state, params):
    acc = state.session_account(params)
    serial = int_param(params, "serial", 0)
    for pet in acc.get("pets", []) or []:
        if isinstance(pet, dict) and pet.get("serial") == serial:
            return {"serial": serial, "itemcode": pet.get("itemcode", 0), "exp": pet.get("exp", 0),
                    "coin_charged": pet.get("coin_charged", 0), "last_coin_charge": pet.get("last_coin_charge", 0),
                    "now": state.now()}
    raise CommandError(RESULT_NO_PET, "no such pet")
