#pragma once
// The whack-a-mole round's UI layer: it loads the round's HUD and holds it as its only child.
#include "engine/node/Layer.h"

class cGameUILayer;

class cMOPUILayer : public eng::Layer {
public:
    static cMOPUILayer* create();
    ~cMOPUILayer() override;
    bool init() override;
    cGameUILayer* getHud() const { return m_hud; }
    const char* getClassName() const override { return "cMOPUILayer"; }

private:
    cGameUILayer* m_hud = nullptr;   // a child
};
