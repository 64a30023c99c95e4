#pragma once
// The scene of the bubble shooter: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class STGameScene : public cPlaceholderRound {
public:
    static STGameScene* create() { return make<STGameScene>(); }
    const char* getClassName() const override { return "STGameScene"; }
};
