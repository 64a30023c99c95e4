#pragma once
// The UI layer of a two-layer round scene (card pairs, number order, memory...): it loads the
// round's HUD through loadRoundHud (a bare HUD stands in for a missing file, so the round still
// plays and ends), makes it g_GameUILayer, holds it as its only child and shows the first friend
// to beat. Games derive for their name.
#include "engine/node/Layer.h"

class cGameUILayer;

class cHudHolderLayer : public eng::Layer {
public:
    ~cHudHolderLayer() override;
    bool init() override;
    cGameUILayer* getHud() const { return m_hud; }

private:
    cGameUILayer* m_hud = nullptr;   // a child
};
