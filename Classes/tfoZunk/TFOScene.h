#pragma once
// The scene of the colour-toggle game (game type 26): the controller (background, HUD, board)
// and above it in child order the game layer that takes the touches and runs the round. The
// controller is made first, so the HUD exists when the game layer is; when either cannot be
// made, no scene is.
#include "engine/node/Layer.h"

class TFOGameLayer;
class TFOUILayer;

class TFOScene : public eng::Scene {
public:
    static TFOScene* create();
    ~TFOScene() override;
    bool init() override;
    void onExit() override;
    TFOUILayer* getUILayer() const { return m_ui; }
    TFOGameLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "TFOScene"; }

private:
    TFOUILayer* m_ui = nullptr;      // retained, a child
    TFOGameLayer* m_game = nullptr;  // retained, a child
};
