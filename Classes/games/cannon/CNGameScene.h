#pragma once
// The scene of the cannon shooter (game type 5): the game layer is its only child. Null from
// create() when the round cannot be built (no readable pattern file).
#include "engine/node/Layer.h"

class CNGameLayer;

class CNGameScene : public eng::Scene {
public:
    static CNGameScene* create();
    bool init() override;
    CNGameLayer* getGameLayer() const { return m_layer; }
    const char* getClassName() const override { return "CNGameScene"; }

private:
    CNGameLayer* m_layer = nullptr;   // a child
};
