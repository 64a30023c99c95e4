#pragma once
// The scene of the whack-a-mole game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class cMOPScene : public cPlaceholderRound {
public:
    static cMOPScene* create() { return make<cMOPScene>(); }
    const char* getClassName() const override { return "cMOPScene"; }
};
