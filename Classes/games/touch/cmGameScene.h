#pragma once
// The scene of the tap game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class cmGameScene : public cPlaceholderRound {
public:
    static cmGameScene* create() { return make<cmGameScene>(); }
    const char* getClassName() const override { return "cmGameScene"; }
};
