#pragma once
// The scene of the link-stones game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class LPGameScene : public cPlaceholderRound {
public:
    static LPGameScene* create() { return make<LPGameScene>(); }
    const char* getClassName() const override { return "LPGameScene"; }
};
