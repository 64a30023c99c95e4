#pragma once
// The scene of the basket-toss game (game type 32): the HUD holder above the game layer. When
// either layer cannot be made, no scene is.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "Classes/games/basket/BKGameLayer.h"
#include "Classes/games/basket/BKUILayer.h"

class BKScene : public cTwoLayerScene<BKUILayer, BKGameLayer> {
public:
    static BKScene* create();
    const char* getClassName() const override { return "BKScene"; }
};
