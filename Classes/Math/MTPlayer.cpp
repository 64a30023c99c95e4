/*
 * Builds the player through the keypad games' shared creation helper, kpCreate.
 */
#include "Classes/Math/MTPlayer.h"

#include "Classes/Keypad/KPCreate.h"

MTPlayer* MTPlayer::create() { return kpCreate<MTPlayer>(); }
