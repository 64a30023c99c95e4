#pragma once
// The scene of the connect puzzle: a placeholder round until the game itself is built.
#include "Classes/GameUI/cPlaceholderRound.h"

class cSzechwanScene : public cPlaceholderRound {
public:
    static cSzechwanScene* create() { return make<cSzechwanScene>(); }
    const char* getClassName() const override { return "cSzechwanScene"; }
};
