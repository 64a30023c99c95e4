/*
 * Adds only the creation of this HUD layer; its behaviour is inherited.
 */
#include "games/breakout/HelloWorldUILayer.h"

#include "games/breakout2/BreakoutRules.h"

HelloWorldUILayer* HelloWorldUILayer::create() { return breakoutCreate<HelloWorldUILayer>(); }
