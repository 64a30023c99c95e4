#pragma once
// The scene of the cutting game (game type 17): the HUD holder above the game layer.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "Classes/cuttingZunk/CUTGameLayer.h"
#include "Classes/cuttingZunk/CUTUILayer.h"

class CUTScene : public cTwoLayerScene<CUTUILayer, CUTGameLayer> {
public:
    static CUTScene* create();
    const char* getClassName() const override { return "CUTScene"; }
};
