#pragma once
// The connect puzzle's HUD holder: it loads the round HUD into g_GameUILayer.
#include "engine/node/Layer.h"

class cSzechwanUILayer : public eng::Layer {
public:
    static cSzechwanUILayer* create();
    ~cSzechwanUILayer() override;
    bool init() override;
    void SetScore(unsigned score);
    const char* getClassName() const override { return "cSzechwanUILayer"; }

private:
    eng::Node* m_hud = nullptr;   // a child
};
