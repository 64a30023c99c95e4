#pragma once
// The scene of the water tank (game type 36): the HUD holder at z 1 above the round at z 0, both
// registered with the HUD.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "Classes/games/watertank/WAPGameLayer.h"
#include "Classes/games/watertank/WAPUILayer.h"

class WAPScene : public cTwoLayerScene<WAPUILayer, WAPGameLayer> {
public:
    static WAPScene* create();
    const char* getClassName() const override { return "WAPScene"; }
};
