#pragma once
// The scene of the water tank: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class WAPScene : public cPlaceholderRound {
public:
    static WAPScene* create() { return make<WAPScene>(); }
    const char* getClassName() const override { return "WAPScene"; }
};
