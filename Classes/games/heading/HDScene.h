#pragma once
// The scene of the heading game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class HDScene : public cPlaceholderRound {
public:
    static HDScene* create() { return make<HDScene>(); }
    const char* getClassName() const override { return "HDScene"; }
};
