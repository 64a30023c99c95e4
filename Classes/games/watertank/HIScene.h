#pragma once
// The scene of the hidden bonus game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class HIScene : public cPlaceholderRound {
public:
    static HIScene* create() { return make<HIScene>(); }
    const char* getClassName() const override { return "HIScene"; }
};
