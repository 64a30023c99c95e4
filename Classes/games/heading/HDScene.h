#pragma once
// The scene of the heading game (game type 37): the HUD holder above the game layer. When either
// layer cannot be made, no scene is.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "Classes/games/heading/HDGameLayer.h"
#include "Classes/games/heading/HDUILayer.h"

class HDScene : public cTwoLayerScene<HDUILayer, HDGameLayer> {
public:
    static HDScene* create();
    const char* getClassName() const override { return "HDScene"; }
};
