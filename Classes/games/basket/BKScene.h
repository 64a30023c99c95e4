#pragma once
// The scene of the basket-toss game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class BKScene : public cPlaceholderRound {
public:
    static BKScene* create() { return make<BKScene>(); }
    const char* getClassName() const override { return "BKScene"; }
};
