#pragma once
// The first, smaller catch-and-toss breakout round (game type 3): the second game's round under
// the first game's rules. One ball that never dies, no falling items or split, no holes; the
// round waits in state 0 for the tutorial's close or a touch; the balls are offered to the rows
// in every state, but blocks answer only during play; "E_GAMEOVER" sounds at time-up.
#include "games/breakout2/KP2HelloWorld.h"

class HelloWorld : public KP2HelloWorld {
public:
    static constexpr int kGameType = 3;

    static HelloWorld* create();
    HelloWorld();
    const char* getClassName() const override { return "HelloWorld"; }
};

// The first game's rules.
extern const sBreakoutRules kBreakoutRules3;
extern HelloWorld* g_pHellowScene;
