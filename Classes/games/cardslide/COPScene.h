#pragma once
// The scene of the card-sliding game (game type 30): the controller (background, HUD, board)
// and above it in child order the game layer that takes the drags and runs the round. The
// controller is made first, so the HUD exists when the game layer is; when either cannot be
// made, no scene is.
#include "engine/node/Layer.h"

class COPGameLayer;
class COPUILayer;

class COPScene : public eng::Scene {
public:
    static COPScene* create();
    ~COPScene() override;
    bool init() override;
    void onExit() override;
    COPUILayer* getUILayer() const { return m_ui; }
    COPGameLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "COPScene"; }

private:
    COPUILayer* m_ui = nullptr;      // retained, a child
    COPGameLayer* m_game = nullptr;  // retained, a child
};
