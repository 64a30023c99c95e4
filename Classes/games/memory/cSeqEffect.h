#pragma once
// A reusable sparkle of the memory board, played over a box when a cleared phrase ends; it can
// hide itself when its timeline completes.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class cSeqEffect : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static cSeqEffect* create();
    ~cSeqEffect() override;
    bool init() override { return true; }
    void onEnter() override;
    void onExit() override;
    void Initccb(const char* file);
    void SetAni(const char* timeline, float delay, bool hideAtEnd);
    void completedAnimationSequenceNamed(const char* name) override;
    eng::Node* GetNode() const { return m_ccb.node; }
    const char* getClassName() const override { return "cSeqEffect"; }

private:
    sCCBINode m_ccb;   // a child
    bool m_hideAtEnd = true;
};
