#pragma once
// The character beside the math blackboard: the player's current character file
// ("pc_ccb/pc_%03d.ccbi"), reacting to each answer with its rhythm timelines.
#include "engine/node/Layer.h"

namespace eng {
class CCBAnimationManager;
}

class MTPlayer : public eng::Layer {
public:
    static MTPlayer* create();
    ~MTPlayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setAnimation(const char* name);
    void resetTimeExtend();
    void removeAniMgr();
    eng::Node* getCharacter() const { return m_character; }
    const char* getClassName() const override { return "MTPlayer"; }

private:
    eng::Node* m_character = nullptr;                // child
    eng::CCBAnimationManager* m_manager = nullptr;   // retained
};
