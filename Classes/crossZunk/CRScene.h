#pragma once
// The scene of the river-crossing game (game type 25): the HUD holder above the game layer.
// The HUD layer is made first, so the HUD exists when the game layer is made; when either layer
// cannot be made, no scene is.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "Classes/crossZunk/CRGameLayer.h"
#include "Classes/crossZunk/CRUILayer.h"

class CRScene : public cTwoLayerScene<CRUILayer, CRGameLayer> {
public:
    static CRScene* create();
    const char* getClassName() const override { return "CRScene"; }
};
