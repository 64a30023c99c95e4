#pragma once
// The player's character beside the number board ("pc_ccb/pc_%03d.ccbi" from the scene cache),
// dancing to the taps with its rhythm timelines.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class NBPlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static NBPlayer* create();
    ~NBPlayer() override;
    bool init() override;
    void onExit() override;
    // 0 "rhythm_default", 1 "rhythm_good", 2 "rhythm_left", 3 "rhythm_right", 4 "rhythm_fail".
    void SetAni(int n);
    eng::Node* getCharacter() const { return m_character; }

    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "NBPlayer"; }

private:
    eng::Node* m_character = nullptr;                // child
    eng::CCBAnimationManager* m_manager = nullptr;   // retained
};
