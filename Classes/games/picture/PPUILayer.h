#pragma once
// The picture quiz's HUD holder: it loads the round HUD and makes it the running one.
#include "Classes/GameUI/cHudHolderLayer.h"

class PPUILayer : public cHudHolderLayer {
public:
    const char* getClassName() const override { return "PPUILayer"; }
};
