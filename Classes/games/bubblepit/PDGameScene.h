#pragma once
// The scene of the bubble pit: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class PDGameScene : public cPlaceholderRound {
public:
    static PDGameScene* create() { return make<PDGameScene>(); }
    const char* getClassName() const override { return "PDGameScene"; }
};
