#include "games/breakout/cKPNoteMaker.h"

// The first breakout game's level sets, kept for the process as the second game's are.
cKPNoteMaker g_KPNoteMaker;
