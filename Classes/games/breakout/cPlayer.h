#pragma once
// The catcher of the first breakout game: the second game's catcher under the first game's
// rules. A touch while the round has not started starts it (and does nothing else); nothing
// falls, so there is no body box.
#include "games/breakout2/cKP2Player.h"

class cPlayer : public cKP2Player {
public:
    static cPlayer* create();
    cPlayer();
    const char* getClassName() const override { return "cPlayer"; }
};

extern cPlayer* g_Player;
