#pragma once
// A layout effect of the flow puzzle (a cat's sparkle, the bonus pair's glow, the board-clear
// banner): runs one of its layout's timelines, now or after a delay, and hides itself when a
// timeline ends if asked to.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class cFlowEffect : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static cFlowEffect* create();
    ~cFlowEffect() override;
    bool init() override { return true; }
    void onEnter() override;
    void onExit() override;

    // Builds the layout once; a missing file leaves a silent, empty effect.
    void Initccb(const char* file);
    void SetAni(const char* name, float delay, bool hideOnEnd);
    void SetAnibyDelay(float dt);
    void SetVisible(bool visible);
    void completedAnimationSequenceNamed(const char* name) override;

    bool isLayoutVisible() const { return m_node.node && m_node.node->isVisible(); }
    const char* getClassName() const override { return "cFlowEffect"; }

private:
    sCCBINode m_node;
    std::string m_pendingAni;
    bool m_hideOnEnd = true;
};
