#pragma once
// The scene of the tower (game type 13): the UI layer with the HUD and the parachute button
// above the round's layer. Leaving it drops the cached scene files and unused textures.
#include "Classes/GameUI/cTwoLayerScene.h"
#include "Classes/games/tower/cTWLayer.h"
#include "Classes/games/tower/cTWUILayer.h"

class cTWScene : public cTwoLayerScene<cTWUILayer, cTWLayer> {
public:
    static cTWScene* create();
    ~cTWScene() override;
    void onEnter() override;
    const char* getClassName() const override { return "cTWScene"; }
};
