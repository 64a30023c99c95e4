#pragma once
// The scene of the memory game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class cSEQScene : public cPlaceholderRound {
public:
    static cSEQScene* create() { return make<cSEQScene>(); }
    const char* getClassName() const override { return "cSEQScene"; }
};
