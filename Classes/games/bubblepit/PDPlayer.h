#pragma once
// The player's cat at the bottom of the pit, shown only in the last-bubble phase at the end of a
// round, where it cheers each item fired.
#include "engine/node/Layer.h"

namespace eng {
class CCBAnimationManager;
}

class PDPlayer : public eng::Layer {
public:
    enum { kAniDefault = 0, kAniGood = 1 };
    static PDPlayer* create();
    ~PDPlayer() override;
    bool init() override;
    void onExit() override;
    void setAnimation(int kind);
    void removeAniMgr();
    eng::Node* getArt() const { return m_node; }
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "PDPlayer"; }

private:
    eng::Node* m_node = nullptr;   // a child
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
};
