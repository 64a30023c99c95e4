#pragma once
// The card-pair game's HUD holder: it loads the round HUD and makes it the running one.
#include "engine/node/Layer.h"

class CPUILayer : public eng::Layer {
public:
    static CPUILayer* create();
    bool init() override;
    const char* getClassName() const override { return "CPUILayer"; }
};
