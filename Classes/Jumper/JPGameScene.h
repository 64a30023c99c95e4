#pragma once
// The scene of the jumper: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class JPGameScene : public cPlaceholderRound {
public:
    static JPGameScene* create() { return make<JPGameScene>(); }
    const char* getClassName() const override { return "JPGameScene"; }
};
