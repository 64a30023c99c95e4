#pragma once
// The first breakout game's level data: the same reader, sets and tuning as the second game's,
// from its own member of the game-data archive.
#include "games/breakout2/cKP2NoteMaker.h"

using sKPNoteSet = sKP2NoteSet;

class cKPNoteMaker : public cKP2NoteMaker {
public:
    cKPNoteMaker() : cKP2NoteMaker("gamedata/kpdata.dt") {}
};

extern cKPNoteMaker g_KPNoteMaker;
