#pragma once
// The scene of the number-order game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class NBScene : public cPlaceholderRound {
public:
    static NBScene* create() { return make<NBScene>(); }
    const char* getClassName() const override { return "NBScene"; }
};
