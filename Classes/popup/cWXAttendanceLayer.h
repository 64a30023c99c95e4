#pragma once
// The attendance popup of the WeChat/QQ edition: seven reward slots, one per day; the days
// already attended carry a stamp and today's is stamped once the popup has opened. It only
// shows what the login sent: the server grants the reward itself.
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cStampSlot.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class ControlButton;
class Sprite;
} // namespace eng

class cWXAttendanceLayer : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate {
public:
    // This edition's seven-day board owns "event_ccb/event_attendance.ccbi"; the WeChat board
    // has a file of its own.
    static constexpr const char* kLayout = "event_ccb/event_attendance_wx.ccbi";
    static constexpr const char* kLoaderName = "cWXAttendanceLayer";
    static constexpr int kSlots = 7;

    struct sNode : sStampSlot {
        eng::Node* vip = nullptr;   // "mRewardVip%d", retained
        void Destroy();
    };

    static cWXAttendanceLayer* show(eng::Node* parent, eng::Node* root);
    static cWXAttendanceLayer* create();
    ~cWXAttendanceLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setRoot(eng::Node* root) { m_root = root; }
    void setReward();
    void stampEffect();
    void onClose(eng::Ref* sender, unsigned int event);
    void onReward(eng::Ref* sender, unsigned int event);
    // Asks for the reward with "wxAttendance"; no button calls it (the login grants it).
    void sendReward();
    void onSendRewardN(eng::Node* node, void* reply);
    int getTodayIndex() const { return m_today; }
    const sNode& getSlot(int i) const { return m_slots[i]; }
    eng::Sprite* getVipImage() const { return mVipImage; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cWXAttendanceLayer"; }

private:
    sNode m_slots[kSlots];
    eng::Node* m_root = nullptr;   // not retained
    eng::Sprite* mVipImage = nullptr;
    eng::ControlButton* mReward = nullptr;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    int m_today = -1;
    bool m_closing = false;
};

class cWXAttendanceLayerLoader : public eng::CustomLayerLoader<cWXAttendanceLayer> {
public:
    static cWXAttendanceLayerLoader* loader();
};
