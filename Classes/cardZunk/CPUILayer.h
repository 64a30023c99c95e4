#pragma once
// The card-pair game's HUD holder: it loads the round HUD and makes it the running one.
#include "Classes/GameUI/cHudHolderLayer.h"

class CPUILayer : public cHudHolderLayer {
public:
    static CPUILayer* create();
    const char* getClassName() const override { return "CPUILayer"; }
};
