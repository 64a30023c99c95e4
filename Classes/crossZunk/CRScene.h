#pragma once
// The scene of the river-crossing game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class CRScene : public cPlaceholderRound {
public:
    static CRScene* create() { return make<CRScene>(); }
    const char* getClassName() const override { return "CRScene"; }
};
