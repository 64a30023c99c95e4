#pragma once
// The batting game's scene (game type 27). When it enters the stage it makes the score layer,
// which holds the round's HUD, at z 1 and the batting layer at z 0; the score layer registers
// both with the HUD.
#include "engine/node/Layer.h"

class BAH2Layer;
class BAH2UILayer;

class BAH2Scene : public eng::Scene {
public:
    static BAH2Scene* create();
    void onEnter() override;
    BAH2UILayer* getUILayer() const { return m_ui; }
    BAH2Layer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "BAH2Scene"; }

private:
    BAH2UILayer* m_ui = nullptr;   // children, once entered
    BAH2Layer* m_game = nullptr;
};
