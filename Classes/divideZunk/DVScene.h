#pragma once
// The scene of the garbage-sorting game (game type 22): the HUD holder above the game layer.
// The HUD layer is made first, so the HUD exists when the game layer is made; when either layer
// cannot be made, no scene is.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "Classes/divideZunk/DVGameLayer.h"
#include "Classes/divideZunk/DVUILayer.h"

class DVScene : public cTwoLayerScene<DVUILayer, DVGameLayer> {
public:
    static DVScene* create();
    const char* getClassName() const override { return "DVScene"; }
};
