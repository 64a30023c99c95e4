/*
 * Sets up the shared block pool under kM3Rules11.
 */
#include "Classes/games/match3/cM3BlockPool.h"

#include "Classes/games/match3/cM3Layer.h"

cM3BlockPool::cM3BlockPool() : cM32BlockPool(kM3Rules11) {}
