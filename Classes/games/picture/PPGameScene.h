#pragma once
// The scene of the picture quiz: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class PPGameScene : public cPlaceholderRound {
public:
    static PPGameScene* create() { return make<PPGameScene>(); }
    const char* getClassName() const override { return "PPGameScene"; }
};
