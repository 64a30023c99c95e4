#pragma once
// The scene of the lane flyer (game type 39): the game layer is its only child. Null from
// create() when the note file gives no course (a set without patterns).
#include "engine/node/Layer.h"

class FLYGameLayer;

class FLYGameScene : public eng::Scene {
public:
    static FLYGameScene* create();
    bool init() override;
    FLYGameLayer* getGameLayer() const { return m_layer; }
    const char* getClassName() const override { return "FLYGameScene"; }

private:
    FLYGameLayer* m_layer = nullptr;   // a child
};
