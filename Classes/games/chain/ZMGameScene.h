#pragma once
// The scene of the path-chain shooter: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class ZMGameScene : public cPlaceholderRound {
public:
    static ZMGameScene* create() { return make<ZMGameScene>(); }
    const char* getClassName() const override { return "ZMGameScene"; }
};
