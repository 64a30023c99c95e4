#pragma once
// The scene of the colour-toggle game: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class TFOScene : public cPlaceholderRound {
public:
    static TFOScene* create() { return make<TFOScene>(); }
    const char* getClassName() const override { return "TFOScene"; }
};
