#pragma once
// The scene of the tower: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class cTWScene : public cPlaceholderRound {
public:
    static cTWScene* create() { return make<cTWScene>(); }
    const char* getClassName() const override { return "cTWScene"; }
};
