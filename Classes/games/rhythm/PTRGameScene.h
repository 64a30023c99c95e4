#pragma once
// The scene of the rhythm game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class PTRGameScene : public cPlaceholderRound {
public:
    static PTRGameScene* create() { return make<PTRGameScene>(); }
    const char* getClassName() const override { return "PTRGameScene"; }
};
