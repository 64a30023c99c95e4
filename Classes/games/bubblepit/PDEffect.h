#pragma once
// One pooled pop effect: a coloured burst for a popped bubble (types 0-5) or the larger burst of
// a popped group (type 6). It goes back to the pool when any of its timelines ends. It is its
// timeline manager's delegate only while on stage, so an idle effect holds no cycle.
#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class PDEffect : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kTypeCount = 7;
    static constexpr int kGroupEffect = 6;
    static const char* getFile(int type);   // null outside 0-6

    PDEffect();
    ~PDEffect() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void load(int type);
    void reset(const eng::Point& point, const char* animation);
    void setAni(const char* name);
    void releaseAni();
    int getType() const { return m_type; }
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "PDEffect"; }

private:
    int m_type = 0;
    eng::Node* m_node = nullptr;   // retained
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
};
