#pragma once
// The scene of the lane flyer: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class FLYGameScene : public cPlaceholderRound {
public:
    static FLYGameScene* create() { return make<FLYGameScene>(); }
    const char* getClassName() const override { return "FLYGameScene"; }
};
