#pragma once
// The scene of the cannon shooter: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class CNGameScene : public cPlaceholderRound {
public:
    static CNGameScene* create() { return make<CNGameScene>(); }
    const char* getClassName() const override { return "CNGameScene"; }
};
