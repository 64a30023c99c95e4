#pragma once
// The friend-invite reward steps of the WeChat/QQ edition: eight slots, one per step of friends
// invited. The steps reached before the latest login carry their stamp; the one it newly
// reached is stamped once the popup has opened. It sends nothing.
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cStampSlot.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class LabelTTF;
}

class cWXFriendInviteLayer : public cPopupLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/friendinvite_01.ccbi";
    static constexpr const char* kLoaderName = "cWXFriendInviteLayer";
    static constexpr int kSlots = 8;
    static constexpr int kTextFriends = 660;

    struct sNode : sStampSlot {
        eng::LabelTTF* friendCount = nullptr;   // "mFriendCount%d", retained
        void Destroy();
    };

    // Built unattached with owner as the layout's owner; nullptr when the layout cannot be read.
    static cWXFriendInviteLayer* show(eng::Node* owner, eng::Node* root);
    static cWXFriendInviteLayer* create();
    ~cWXFriendInviteLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setReward();
    void stampEffect();
    void onClose(eng::Ref* sender, unsigned int event);
    int getNewIndex() const { return m_newIndex; }
    const sNode& getSlot(int i) const { return m_slots[i]; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cWXFriendInviteLayer"; }

private:
    sNode m_slots[kSlots];
    eng::Node* m_root = nullptr;   // not retained
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    int m_newIndex = -1;
    bool m_closing = false;
};

class cWXFriendInviteLayerLoader : public eng::CustomLayerLoader<cWXFriendInviteLayer> {
public:
    static cWXFriendInviteLayerLoader* loader();
};
