#pragma once
// One cat or bomb of the first match-3 version (game type 11): the second version's block
// under the first version's rules (9 types, commands 1 to 6, a new fall delay taken while
// falling). It reaches its board through g_M3Layer.
#include "Classes/games/match3/cM32Block.h"

class cM3Block : public cM32Block {
public:
    static cM3Block* create();
    cM3Block();
    const char* getClassName() const override { return "cM3Block"; }
};
