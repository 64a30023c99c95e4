#pragma once
// The escape game's HUD holder: it loads the round HUD and makes it the running one.
#include "Classes/GameUI/cHudHolderLayer.h"

class ESUILayer : public cHudHolderLayer {
public:
    const char* getClassName() const override { return "ESUILayer"; }
};
