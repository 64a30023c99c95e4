#pragma once
// The settings popup of the lobby: five on/off switches (music, effects, receiving lives,
// receiving game messages, the public all-player profile), log-out and leave-the-game, the
// platform's pages, the balances and the data-usage popups, the region choice and the version
// line.
//
// A switch's state is the tag of its state sprite (-1 on and shown, 0 off and hidden), not a
// field: what the player sees is what is sent. Music and effects live in the device settings;
// the message and life switches are the server's flags, sent when the popup leaves, and only
// when the switch no longer matches the stored flag. The public profile is sent at once and
// takes the server's answer. Log-out and leave ask the platform first; leave reaches the game
// server ("delaccount") only after the platform has agreed.
#include "Classes/core/cKakao.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class ControlButton;
class Sprite;
} // namespace eng

class cSettingLayer : public cPopupLayer,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate,
                      public cKakaoObserver {
public:
    static constexpr const char* kLayout = "lb_ccb/setting_town.ccbi";
    // The publisher's game-policy page, fixed at build time.
    static constexpr const char* kPolicyUrl = "https://game.linecorp.com/policy";
    enum { kSwitchBgm, kSwitchEffect, kSwitchBegging, kSwitchKakao, kSwitchShowInfo, kSwitchCount };
    enum { kTagVersion = 1000, kTagUserId = 1001, kTagEmpty = 1002 };
    enum { kTextLogoutFailed = 52, kTextByeAsk = 53, kTextByeFailed = 54, kTextBlockFailed = 55,
           kTextLogoutAsk = 132, kTextMessageBlocked = 133, kTextByeReconfirm = 186 };

    static cSettingLayer* create();
    // Built unattached from the layout with parent as the file's owner; nullptr when the file
    // does not give the popup. The caller adds it.
    static cSettingLayer* show(eng::Node* parent);

    cSettingLayer() = default;
    ~cSettingLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool isOn(int index) const;
    void setClick(int index, bool on);

    // --- buttons ---
    void onOk(eng::Ref* sender, unsigned int event);
    void onLogout(eng::Ref* sender, unsigned int event);
    void onBgm(eng::Ref* sender, unsigned int event);
    void onEffect(eng::Ref* sender, unsigned int event);
    void onBegging(eng::Ref* sender, unsigned int event);
    void onKakao(eng::Ref* sender, unsigned int event);
    void onShowInfo(eng::Ref* sender, unsigned int event);
    void onBye(eng::Ref* sender, unsigned int event);
    void onHelp(eng::Ref* sender, unsigned int event);
    void onNotice(eng::Ref* sender, unsigned int event);
    void onFAQ(eng::Ref* sender, unsigned int event);
    void onPolicy(eng::Ref* sender, unsigned int event);
    void onCredits(eng::Ref* sender, unsigned int event);
    void on3Gdata(eng::Ref* sender, unsigned int event);
    void onRegion(eng::Ref* sender, unsigned int event);
    void onShowUserId(eng::Ref* sender, unsigned int event);

    // --- the box chain of log-out and leave ---
    void onLogOut();
    void onLogOutOk();
    void onByeOkReConfirm();
    void onByeOk();

    // --- platform answers ---
    void onLogout(const sKakaoArg& arg) override;
    void onUnregister(const sKakaoArg& arg) override;

    // --- replies ---
    void onShowInfoN(eng::Node* node, void* data);
    void onByeN(eng::Node* node, void* data);
    void onCreditsN(eng::Node* node, void* data);
    // Class-wide: their popup has left the scene by the time they arrive.
    void onKakaoN(eng::Node* node, void* data);
    void onBeggingN(eng::Node* node, void* data);

    void onRefreshVersion();
    // Sends the changed server flags; called first thing when the popup leaves.
    void requestServer();
    static bool isShowUserId() { return m_showUserId; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::Sprite* getSwitchSprite(int index) const;
    eng::Node* getVersionNode() const { return mNodeVersion; }
    eng::Node* getVersionUserIdNode() const { return mNodeVersionUserId; }
    eng::Node* getEveryNode() const { return mEveryNode; }
    eng::Node* getRegionNode() const { return mRegionNode; }
    const char* getClassName() const override { return "cSettingLayer"; }

private:
    // The text label with the tag among the node's descendants, or nullptr.
    static eng::Node* labelIn(eng::Node* node, int tag);
    void toggle(int index);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::ControlButton* mBgm = nullptr;
    eng::ControlButton* mEffect = nullptr;
    eng::ControlButton* mBegging = nullptr;
    eng::ControlButton* mKakao = nullptr;
    eng::Sprite* mOnOff[kSwitchCount] = {};
    eng::Node* mNodeVersion = nullptr;
    eng::Node* mNodeVersionUserId = nullptr;
    eng::Node* mEveryNode = nullptr;
    eng::Node* mRegionNode = nullptr;
    bool m_observing = false;

    static bool m_showUserId;
};

class cSettingLayerLoader : public eng::CustomLayerLoader<cSettingLayer> {
public:
    static cSettingLayerLoader* loader();
};
