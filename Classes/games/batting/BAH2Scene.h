#pragma once
// The scene of the batting game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class BAH2Scene : public cPlaceholderRound {
public:
    static BAH2Scene* create() { return make<BAH2Scene>(); }
    const char* getClassName() const override { return "BAH2Scene"; }
};
