#pragma once
// The memory game's scene (game type 9): the UI layer with the round's HUD at z 1 above the game
// layer at z 0. The UI layer is made first so the HUD exists when the game layer enters the stage.
#include "engine/node/Layer.h"

class cSEQLayer;
class cGameUILayer;

// Holds the round's HUD as its only child.
class cSEQUILayer : public eng::Layer {
public:
    static cSEQUILayer* create();
    ~cSEQUILayer() override;
    bool init() override;
    cGameUILayer* getHud() const { return m_hud; }
    const char* getClassName() const override { return "cSEQUILayer"; }

private:
    cGameUILayer* m_hud = nullptr;   // a child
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
