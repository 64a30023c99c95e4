#pragma once
// The scene of the bubble shooter (game type 6): the shell layer is its only child.
#include "engine/node/Layer.h"

class STGameScene : public eng::Scene {
public:
    static STGameScene* create();
    bool init() override;
    const char* getClassName() const override { return "STGameScene"; }
};
