#pragma once
// The scene of the sliding-block escape: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class ESScene : public cPlaceholderRound {
public:
    static ESScene* create() { return make<ESScene>(); }
    const char* getClassName() const override { return "ESScene"; }
};
