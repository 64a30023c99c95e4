#pragma once
// The river-crossing game's HUD holder: it loads the round HUD and makes it the running one.
#include "Classes/GameUI/cHudHolderLayer.h"

class CRUILayer : public cHudHolderLayer {
public:
    const char* getClassName() const override { return "CRUILayer"; }
};
