#pragma once
// The heading game's HUD holder: it loads the round HUD and makes it the running one.
#include "Classes/GameUI/cHudHolderLayer.h"

class HDUILayer : public cHudHolderLayer {
public:
    const char* getClassName() const override { return "HDUILayer"; }
};
