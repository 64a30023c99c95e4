#pragma once
// The bar that empties while the magnet runs: a bar-type progress timer filling from the left
// inside the holder node (tag 1000) of its scene file.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

namespace eng {
class ProgressTimer;
}

class cTWMagnetTimeBar : public eng::Layer {
public:
    static cTWMagnetTimeBar* create();
    ~cTWMagnetTimeBar() override;
    void onEnter() override;
    void onExit() override;

    void SetTotalTime(float seconds);
    void SetRemainTime(float seconds);
    float getPercentage() const;
    const char* getClassName() const override { return "cTWMagnetTimeBar"; }

private:
    cTWMagnetTimeBar() = default;

    float m_totalTime = 0;
    sCCBINode m_node;   // node: a child; manager: retained
    eng::Node* m_holder = nullptr;
    eng::ProgressTimer* m_progress = nullptr;   // a child of the holder
};
