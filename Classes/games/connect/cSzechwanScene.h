#pragma once
// The connect puzzle's scene: the HUD holder above the game layer, both registered with the HUD.
#include "engine/node/Layer.h"

class cSzechwanLayer;
class cSzechwanUILayer;

class cSzechwanScene : public eng::Scene {
public:
    static cSzechwanScene* create();
    bool init() override;
    cSzechwanLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "cSzechwanScene"; }

private:
    cSzechwanUILayer* m_ui = nullptr;   // children
    cSzechwanLayer* m_game = nullptr;
};
