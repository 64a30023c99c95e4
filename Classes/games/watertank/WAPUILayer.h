#pragma once
// The water tank's HUD holder above the round: it loads the standard round HUD and keeps it as
// g_GameUILayer.
#include "Classes/GameUI/cHudHolderLayer.h"

class WAPUILayer : public cHudHolderLayer {
public:
    void SetScore(int score);
    const char* getClassName() const override { return "WAPUILayer"; }
};
