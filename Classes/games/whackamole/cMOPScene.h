#pragma once
// The whack-a-mole game's scene (game type 34): the UI layer with the round's HUD above the game
// layer. The UI layer is made first so the HUD exists when the game layer enters the stage.
#include "engine/node/Layer.h"

class cMOPLayer;
class cMOPUILayer;

class cMOPScene : public eng::Scene {
public:
    static cMOPScene* create();
    bool init() override;
    cMOPUILayer* getUILayer() const { return m_ui; }
    cMOPLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "cMOPScene"; }

private:
    cMOPUILayer* m_ui = nullptr;   // children
    cMOPLayer* m_game = nullptr;
};
