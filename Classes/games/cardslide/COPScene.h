#pragma once
// The scene of the card-sliding game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class COPScene : public cPlaceholderRound {
public:
    static COPScene* create() { return make<COPScene>(); }
    const char* getClassName() const override { return "COPScene"; }
};
