#pragma once
// The scene of the second breakout game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class KP2HelloWorldScene : public cPlaceholderRound {
public:
    static KP2HelloWorldScene* create() { return make<KP2HelloWorldScene>(); }
    const char* getClassName() const override { return "KP2HelloWorldScene"; }
};
