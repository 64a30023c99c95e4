#pragma once
// The scene of the garbage-sorting game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class DVScene : public cPlaceholderRound {
public:
    static DVScene* create() { return make<DVScene>(); }
    const char* getClassName() const override { return "DVScene"; }
};
