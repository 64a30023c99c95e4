#pragma once
// The scene of the match-3 puzzle: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class cM32Scene : public cPlaceholderRound {
public:
    static cM32Scene* create() { return make<cM32Scene>(); }
    const char* getClassName() const override { return "cM32Scene"; }
};
