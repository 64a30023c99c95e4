#pragma once
// A one-shot heart or star that flies up from where it was placed and removes itself when its
// timeline ends: the UI layer adds a heart for each love point the gauge gains and a star for
// each pending experience step.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class CAREIncrease : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static CAREIncrease* create();
    ~CAREIncrease() override;
    bool init() override;
    void completedAnimationSequenceNamed(const char* name) override;
    void onEnter() override;
    void onExit() override;

    // Flies a heart (one of three paths, picked at random).
    void setAppear();
    // Flies a star the same way.
    void setAppearStar();
    void setAnimation(const char* name);
    const char* getClassName() const override { return "CAREIncrease"; }

private:
    CAREIncrease() = default;
    void letGo();
    sCCBINode m_effect;
};
