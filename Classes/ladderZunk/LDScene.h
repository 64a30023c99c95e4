#pragma once
// The scene of the ladder game (game type 28): the HUD holder above the game layer. When either
// layer cannot be made, no scene is.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "Classes/ladderZunk/LDGameLayer.h"
#include "Classes/ladderZunk/LDUILayer.h"

class LDScene : public cTwoLayerScene<LDUILayer, LDGameLayer> {
public:
    static LDScene* create();
    const char* getClassName() const override { return "LDScene"; }
};
