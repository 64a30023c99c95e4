#pragma once
// A node that plays one scene file on demand (the tower's magnet effect and its fever cat): a
// named timeline, now or after a delay, hiding itself when a timeline ends if asked to.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class cTWEffect : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static cTWEffect* create();
    ~cTWEffect() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void Initccb(const char* file);
    void SetAni(const char* name, float delay, bool hideOnEnd);
    void SetAnibyDelay(float dt);
    const sCCBINode& getNode() const { return m_node; }
    const char* getClassName() const override { return "cTWEffect"; }

private:
    cTWEffect() = default;

    sCCBINode m_node;   // node: a child; manager: retained
    std::string m_aniName;
    bool m_hideOnEnd = true;
};
