#pragma once
// The scene of the arithmetic game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class MTGameScene : public cPlaceholderRound {
public:
    static MTGameScene* create() { return make<MTGameScene>(); }
    const char* getClassName() const override { return "MTGameScene"; }
};
