#pragma once
// The basket game's thrower: the scene "pc_ccb/pc_basket_%03d.ccbi" of the current character (with
// its costume), formatted into a sized buffer. It is its timeline's delegate only while on stage.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class BKPlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum { kIdle = 0, kReady, kRight, kFail };
    static BKPlayer* create();
    ~BKPlayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char*) override {}

    static std::string fileOf(unsigned character);
    // 0 "basket_idle", 1 "basket_ready", 2 "basket_right", 3 "basket_fail"; other n run nothing.
    void SetAni(int n);
    int GetAniState() const { return m_aniState; }
    const sCCBINode& node() const { return m_playerNode; }
    const char* getClassName() const override { return "BKPlayer"; }

private:
    sCCBINode m_playerNode;
    int m_aniState = -1;
};
