#pragma once
// The touch game's scene: it holds the game layer, which it creates when it enters.
#include "engine/node/Layer.h"

class cmGameLayer;

class cmGameScene : public eng::Scene {
public:
    static cmGameScene* create();
    void onEnter() override;
    cmGameLayer* getGameLayer() const { return m_layer; }
    const char* getClassName() const override { return "cmGameScene"; }

private:
    cmGameLayer* m_layer = nullptr;   // a child
};
