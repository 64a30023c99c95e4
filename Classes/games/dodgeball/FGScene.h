#pragma once
// The scene of the dodgeball game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class FGScene : public cPlaceholderRound {
public:
    static FGScene* create() { return make<FGScene>(); }
    const char* getClassName() const override { return "FGScene"; }
};
