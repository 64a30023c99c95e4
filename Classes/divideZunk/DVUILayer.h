#pragma once
// The garbage-sorting game's HUD holder: it loads the round HUD and makes it the running one.
#include "Classes/GameUI/cHudHolderLayer.h"

class DVUILayer : public cHudHolderLayer {
public:
    const char* getClassName() const override { return "DVUILayer"; }
};
