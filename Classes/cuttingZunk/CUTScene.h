#pragma once
// The scene of the cutting game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class CUTScene : public cPlaceholderRound {
public:
    static CUTScene* create() { return make<CUTScene>(); }
    const char* getClassName() const override { return "CUTScene"; }
};
