#pragma once
// The ball of the first breakout game: the second game's ball under the first game's rules. The
// single ball never dies: below the field it is sent back up as a miss. No holes, no split.
#include "games/breakout2/cKP2Ball.h"

class cBall : public cKP2Ball {
public:
    static cBall* ballWithFile(const char* frameName);
    cBall();
    const char* getClassName() const override { return "cBall"; }
};
