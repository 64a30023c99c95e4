#pragma once
// A row of the first breakout game: the same record as the second game's rows. Its blocks carry
// their game's rules, so the row's assist tests and its removals (back to the first game's
// pools) follow them.
#include "games/breakout2/cKP2Blockline.h"

using cBlockline = cKP2Blockline;
