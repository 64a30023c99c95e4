#pragma once
// A small notice popup of two types. Type 0 is the partner tile game's banner at the first lobby
// entry: its button tells the game server ("zadive-banner") whether the partner game is
// installed and then launches it; its check box hides the banner for the rest of the day. Type 1
// is the bingo reward: its button claims the reward ("event" of type "bingo") and, once the
// popup has closed, opens the bingo board. Both close through their "exit" timeline.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng

class cCustomPopupLayer : public cPopupLayer,
                          public eng::CCBMemberVariableAssigner,
                          public eng::CCBSelectorResolver,
                          public eng::CCBAnimationManagerDelegate {
public:
    enum { TYPE_PARTNER_BANNER = 0, TYPE_BINGO_REWARD = 1 };
    static constexpr const char* kLoaderName = "cCustomPopupLayer";
    static constexpr const char* kBannerLayout = "event_ccb/event_devoruz_notice.ccbi";
    static constexpr const char* kBingoLayout = "event_ccb/event_bingopopup2.ccbi";
    // The client-side hide-for-today mark of the banner.
    static constexpr int kHideTodayId = 3;
    static constexpr int kBannerId = 1;
    static constexpr int kTextBingoReward = 659;

    // Built unattached with parent as the layout's owner; nullptr for a type other than 0 and 1
    // or when the layout cannot be read. The caller attaches or queues it.
    static cCustomPopupLayer* show(eng::Node* parent, int type);
    // The lobby's rule for queuing the banner at its first entry after login.
    static bool isBannerDue();
    static cCustomPopupLayer* create();
    ~cCustomPopupLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setType(int type) { m_type = type; }
    void setCmdType(int cmd) { m_cmdType = cmd; }
    int getType() const { return m_type; }
    int getCmdType() const { return m_cmdType; }
    eng::Sprite* getAgree() const { return mAgree; }
    eng::LabelTTF* getText() const { return mText; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onButton1(eng::Ref* sender, unsigned int event);
    void onCheckToday(eng::Ref* sender, unsigned int event);
    void onBingoGetReward(eng::Ref* sender, unsigned int event);
    void onButtonExternGame();
    void onExternalGameN(eng::Node* node, void* reply);
    // Tells the game server from a partner banner whether the partner game is installed
    // ("zadive-banner"), the reply going to target's method with the waiting overlay over the
    // main menu; returns what the platform said.
    static bool reportPartnerInstall(eng::Node* target, eng::SEL_CallFuncND method, int bannerId);
    void onEventBingoGameN(eng::Node* node, void* reply);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cCustomPopupLayer"; }

private:
    // Plays "exit"; without it the popup finishes at once.
    void runExit();
    // Closes the popup; after a bingo claim the board opens on the current main layer.
    void finish();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Sprite* mAgree = nullptr;                             // retained
    eng::LabelTTF* mText = nullptr;                            // retained
    int m_type = TYPE_PARTNER_BANNER;
    int m_cmdType = 0;
};

class cCustomPopupLayerBuilderLoader : public eng::CustomLayerLoader<cCustomPopupLayer> {
public:
    static cCustomPopupLayerBuilderLoader* loader();
};
