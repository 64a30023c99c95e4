#pragma once
// The scene of the flow puzzle: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class cFlowScene : public cPlaceholderRound {
public:
    static cFlowScene* create() { return make<cFlowScene>(); }
    const char* getClassName() const override { return "cFlowScene"; }
};
