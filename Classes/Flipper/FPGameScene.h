#pragma once
// The scene of the trampoline: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class FPGameScene : public cPlaceholderRound {
public:
    static FPGameScene* create() { return make<FPGameScene>(); }
    const char* getClassName() const override { return "FPGameScene"; }
};
