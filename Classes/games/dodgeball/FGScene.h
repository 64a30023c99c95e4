#pragma once
// The scene of the dodgeball game (game type 38): the controller and field, then the round
// layer, linked to each other and handed to the HUD. The scene holds one reference to each from
// its construction until its exit. When either layer cannot be made, no scene is.
#include "engine/node/Layer.h"

class FGGameLayer;
class FGUILayer;

class FGScene : public eng::Scene {
public:
    static FGScene* create();
    bool init() override;
    void onExit() override;
    FGUILayer* getUILayer() const { return m_ui; }
    FGGameLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "FGScene"; }

protected:
    FGScene();
    ~FGScene() override;

private:
    FGUILayer* m_ui = nullptr;
    FGGameLayer* m_game = nullptr;
};
