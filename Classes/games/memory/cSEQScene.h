#pragma once
// The memory game's scene (game type 9): the UI layer with the round's HUD at z 1 above the game
// layer at z 0. The UI layer is made first so the HUD exists when the game layer enters the stage.
#include "Classes/GameUI/cHudHolderLayer.h"

#include "engine/node/Layer.h"

class cSEQLayer;

// Holds the round's HUD as its only child.
class cSEQUILayer : public cHudHolderLayer {
public:
    static cSEQUILayer* create();
    const char* getClassName() const override { return "cSEQUILayer"; }
};

class cSEQScene : public eng::Scene {
public:
    static cSEQScene* create();
    bool init() override;
    cSEQUILayer* getUILayer() const { return m_ui; }
    cSEQLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "cSEQScene"; }

private:
    cSEQUILayer* m_ui = nullptr;   // children
    cSEQLayer* m_game = nullptr;
};
