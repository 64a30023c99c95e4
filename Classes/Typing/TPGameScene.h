#pragma once
// The scene of the typing game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class TPGameScene : public cPlaceholderRound {
public:
    static TPGameScene* create() { return make<TPGameScene>(); }
    const char* getClassName() const override { return "TPGameScene"; }
};
