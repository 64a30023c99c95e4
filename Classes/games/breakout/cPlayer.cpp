/*
 * Holds the first game's catcher global and builds catchers under kBreakoutRules3.
 */
#include "games/breakout/cPlayer.h"

#include "games/breakout/HelloWorld.h"

cPlayer* g_Player = nullptr;

cPlayer* cPlayer::create() { return breakoutCreate<cPlayer>(); }

cPlayer::cPlayer() : cKP2Player(kBreakoutRules3) {}
