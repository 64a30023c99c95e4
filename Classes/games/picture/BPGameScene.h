#pragma once
// The scene of the picture quiz: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class BPGameScene : public cPlaceholderRound {
public:
    static BPGameScene* create() { return make<BPGameScene>(); }
    const char* getClassName() const override { return "BPGameScene"; }
};
