#pragma once
// A bubble of the first breakout game: the second game's block under the first game's rules.
// Types 0 to 5 only; the assist line is the picture "block_tri.png", mirrored on the right half
// of its row; a bomb groups alone; the block answers a ball only during play.
#include "games/breakout2/cKP2Block.h"

class cBlock : public cKP2Block {
public:
    static cBlock* create();
    cBlock();
    const char* getClassName() const override { return "cBlock"; }
};

// The y of a new row before it slides in (the same cached start height as the blocks').
float GetBlockStartY();
