#pragma once
// A reusable effect node of the lane flyer: one scene file, hidden until a timeline plays, and
// hidden again (its actions stopped) when a timeline ends, unless told to stay.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class FLYEffect : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static FLYEffect* create();
    ~FLYEffect() override;
    bool init() override;
    // Loads the scene file through the cache; false (logged) when it gives no node.
    bool Initccb(const char* name);
    void onEnter() override;
    void onExit() override;
    // With a delay the timeline starts that much later (without restarting the particles).
    void SetAni(const char* name, float delay, bool hideOnEnd);
    void SetAnibyDelay(float dt);
    void completedAnimationSequenceNamed(const char* name) override;

    const sCCBINode& GetNode() const { return m_node; }
    bool isShowing() const { return m_node.node && m_node.node->isVisible(); }
    const char* getClassName() const override { return "FLYEffect"; }

private:
    sCCBINode m_node;
    std::string m_pendingAni;
    bool m_hideOnEnd = true;
};
