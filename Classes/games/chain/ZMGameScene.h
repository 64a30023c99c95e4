#pragma once
// The path-chain shooter's scene (game type 12): it holds only the game's shell layer.
#include "engine/node/Layer.h"

class ZMGameLayer;

class ZMGameScene : public eng::Scene {
public:
    // Null when the game's script cannot carry a round (see ZMGameLayer::hasPlayableScript).
    static ZMGameScene* create();
    bool init() override;
    ZMGameLayer* getGameLayer() const { return m_layer; }
    const char* getClassName() const override { return "ZMGameScene"; }

private:
    ZMGameLayer* m_layer = nullptr;   // child
};
