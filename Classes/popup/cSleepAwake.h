#pragma once
// The wake-up event popup: the player's wake-up count and four reward steps at 5, 10, 30 and
// 50 wake-ups, each claimed once through "event" of type "wakeup". A step above the count is
// not shown; closing with a reachable step left unclaimed asks first. Only
// cMainmenuLayer::openSleepAwakePopup opens it.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class ControlButton;
class LabelBMFont;
class Sprite;
} // namespace eng

class cSleepAwake : public cPopupLayer,
                    public eng::CCBMemberVariableAssigner,
                    public eng::CCBSelectorResolver,
                    public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/sleep_awake.ccbi";
    static constexpr const char* kLoaderName = "cSleepAwake";
    static constexpr int kSteps = 4;
    static constexpr int kTextCoins = 79;
    static constexpr int kTextCloseAnyway = 228;

    // Built unattached with parent as the layout's owner; nullptr when the layout cannot be read.
    static cSleepAwake* show(eng::Node* parent);
    static cSleepAwake* create();
    ~cSleepAwake() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setAnimation(eng::CCBAnimationManager* manager);
    void onRefresh();
    void onOk(eng::Ref* sender, unsigned int event);
    void onClose1();
    void onReward1(eng::Ref* sender, unsigned int event);
    void onReward2(eng::Ref* sender, unsigned int event);
    void onReward3(eng::Ref* sender, unsigned int event);
    void onReward4(eng::Ref* sender, unsigned int event);
    void onRewardN(eng::Node* node, void* reply);
    // The claim buttons a player can press now.
    int claimableCount() const;

    eng::ControlButton* getRewardButton(int index) const { return mReward[index]; }
    eng::Sprite* getCheck(int index) const { return mCheck[index]; }
    eng::LabelBMFont* getCountLabel() const { return mAwakeCnt; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cSleepAwake"; }

private:
    void sendReward(int step);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Sprite* mCheck[kSteps] = {};
    eng::ControlButton* mReward[kSteps] = {};
    eng::LabelBMFont* mAwakeCnt = nullptr;
    bool m_closing = false;
};

class cSleepAwakeBuilderLoader : public eng::CustomLayerLoader<cSleepAwake> {
public:
    static cSleepAwakeBuilderLoader* loader();
};
