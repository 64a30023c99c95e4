#pragma once
// The blocks of a round of the first match-3 version: 15 of each colour and 5 of each bomb
// type, 105 in all, each a cM3Block.
#include "Classes/games/match3/cM32BlockPool.h"

class cM3BlockPool : public cM32BlockPool {
public:
    cM3BlockPool();
};
