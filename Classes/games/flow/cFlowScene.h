#pragma once
// The flow puzzle's scene: the HUD holder above the game layer, both registered with the HUD.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "games/flow/cFlowLayer.h"
#include "games/flow/cFlowUILayer.h"

class cFlowScene : public cTwoLayerScene<cFlowUILayer, cFlowLayer> {
public:
    static cFlowScene* create();
    const char* getClassName() const override { return "cFlowScene"; }
};
