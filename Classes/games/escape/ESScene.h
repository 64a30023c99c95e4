#pragma once
// The scene of the sliding-block escape game (game type 35): the HUD holder above the game layer.
// The HUD layer is made first, so the HUD exists when the game layer is made; when either layer
// cannot be made, no scene is.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "Classes/games/escape/ESGameLayer.h"
#include "Classes/games/escape/ESUILayer.h"

class ESScene : public cTwoLayerScene<ESUILayer, ESGameLayer> {
public:
    static ESScene* create();
    const char* getClassName() const override { return "ESScene"; }
};
