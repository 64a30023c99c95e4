#pragma once
// The scene of the ladder game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class LDScene : public cPlaceholderRound {
public:
    static LDScene* create() { return make<LDScene>(); }
    const char* getClassName() const override { return "LDScene"; }
};
