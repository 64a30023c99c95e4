#pragma once
// The scene of the card-pair game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class CPScene : public cPlaceholderRound {
public:
    static CPScene* create() { return make<CPScene>(); }
    const char* getClassName() const override { return "CPScene"; }
};
