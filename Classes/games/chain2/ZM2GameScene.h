#pragma once
// The scene of the second path-chain shooter: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class ZM2GameScene : public cPlaceholderRound {
public:
    static ZM2GameScene* create() { return make<ZM2GameScene>(); }
    const char* getClassName() const override { return "ZM2GameScene"; }
};
