#pragma once
// The UI layer of a two-layer round scene: it loads the round's HUD, makes it g_GameUILayer,
// holds it as its only child and shows the first friend to beat. Without the HUD's scene file a
// bare HUD stands in, so the round still plays and ends through it. Games derive for their name.
#include "engine/node/Layer.h"

class cGameUILayer;

class cRoundUILayer : public eng::Layer {
public:
    ~cRoundUILayer() override;
    bool init() override;
    cGameUILayer* getHud() const { return m_hud; }

private:
    cGameUILayer* m_hud = nullptr;   // a child
};
