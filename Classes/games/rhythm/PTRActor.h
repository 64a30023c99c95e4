#pragma once
// One actor of the rhythm stage: the dog ("game_ccb/ptr_dog.ccbi") or the player's character
// ("pc_ccb/pc_%03d.ccbi"), with its rhythm timelines.
#include "engine/node/Node.h"

namespace eng {
class CCBAnimationManager;
}

class PTRActor : public eng::Node {
public:
    static constexpr int kDog = 0;
    ~PTRActor() override;
    // kind 0 the dog, any other kind the player's character; true.
    bool Create(int kind);
    void SetAnimation(const char* name);
    const char* getLastAnimation() const { return m_last; }
    const char* getClassName() const override { return "PTRActor"; }

private:
    eng::Node* m_node = nullptr;                              // child
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    const char* m_last = "";
};
