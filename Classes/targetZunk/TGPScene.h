#pragma once
// The scene of the clay-shooting game (game type 21): the controller and view layer, then the
// game layer that holds the rules, both at z 0, linked to each other and handed to the HUD.
// The scene holds one reference to each from its construction until its exit. When either layer
// cannot be made, no scene is.
#include "engine/node/Layer.h"

class TGPGameLayer;
class TGPUILayer;

class TGPScene : public eng::Scene {
public:
    static TGPScene* create();
    bool init() override;
    void onExit() override;
    TGPUILayer* getUILayer() const { return m_ui; }
    TGPGameLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "TGPScene"; }

protected:
    TGPScene();
    ~TGPScene() override;

private:
    TGPUILayer* m_ui = nullptr;
    TGPGameLayer* m_game = nullptr;
};
