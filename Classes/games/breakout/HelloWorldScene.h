#pragma once
// The scene of the first breakout game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class HelloWorldScene : public cPlaceholderRound {
public:
    static HelloWorldScene* create() { return make<HelloWorldScene>(); }
    const char* getClassName() const override { return "HelloWorldScene"; }
};
