/*
 * Ties the shared block code to kM3Rules11 and creates such blocks.
 */
#include "Classes/games/match3/cM3Block.h"

#include "Classes/games/match3/cM3Create.h"
#include "Classes/games/match3/cM3Layer.h"

cM3Block* cM3Block::create() { return m3Create<cM3Block>(); }

cM3Block::cM3Block() : cM32Block(kM3Rules11) {}
