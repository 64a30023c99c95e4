#pragma once
// The scene of the clay-shooting game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class TGPScene : public cPlaceholderRound {
public:
    static TGPScene* create() { return make<TGPScene>(); }
    const char* getClassName() const override { return "TGPScene"; }
};
