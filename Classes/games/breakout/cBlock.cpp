/*
 * Binds the shared block to kBreakoutRules3 and forwards the row start height.
 */
#include "games/breakout/cBlock.h"

#include "games/breakout/HelloWorld.h"

cBlock* cBlock::create() { return breakoutCreate<cBlock>(); }

cBlock::cBlock() : cKP2Block(kBreakoutRules3) {}

float GetBlockStartY() { return cKP2Block::GetBlockStartY(); }
