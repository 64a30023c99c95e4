#pragma once
// The ladder game's cat: the scene "pc_ccb/pc_sky_%03d.ccbi" of the current character (with its
// costume). The "miss" sequence holds the touches off (`m_isDelay`) until a sequence ends.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class LDPlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum { kNor = 0, kJumpUp = 1, kMiss = 2, kJumpDown = 4, kFly = 5 };
    static LDPlayer* create();
    ~LDPlayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char*) override { m_isDelay = false; }

    // The scene of a character number, formatted into a sized buffer.
    static std::string fileOf(unsigned character);
    // 0 "nor", 1 "jump_up", 2 "miss" (holding the touches), 4 "jump_down", 5 "fly"; other n run
    // nothing.
    void SetAni(int n);
    bool GetIsDelay() const { return m_isDelay; }
    int GetAniState() const { return m_aniState; }
    const sCCBINode& node() const { return m_playerNode; }
    const char* getClassName() const override { return "LDPlayer"; }

private:
    sCCBINode m_playerNode;
    bool m_isDelay = false;
    int m_aniState = 0;
};
