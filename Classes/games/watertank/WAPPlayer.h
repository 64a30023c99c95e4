#pragma once
// The player's character at the bottom of the tank: "water_default" at rest, "water_good" when a
// round goes and when the tank is refilled. The hidden bonus game's HIPlayer is the same figure.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

class WAPPlayer : public eng::Layer {
public:
    static WAPPlayer* create();
    ~WAPPlayer() override;
    bool init() override;
    void onExit() override;
    // 0 "water_default", 1 "water_good"; other values do nothing.
    void SetAni(int n);
    const sCCBINode& getNode() const { return m_node; }
    const char* getClassName() const override { return "WAPPlayer"; }

private:
    sCCBINode m_node;   // the node is a child; its manager is retained until exit
};

using HIPlayer = WAPPlayer;
