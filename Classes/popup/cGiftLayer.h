#pragma once
// The gift of cash to a friend: the six cash packs with their amounts and store prices, the
// friend's name and picture. A pack goes through a confirmation (worded by whether the friend
// takes game messages), the store, the game server's "purchase" naming the friend as receiver,
// and the store's consume, and then the player may tell the friend by platform message. The
// popup is the purchase observer only while it is in the scene, so store results that arrive
// after it has gone are not handled here.
#include "Classes/core/cPurchase.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class Sprite;
}

class cGiftLayer : public cPopupLayer,
                   public eng::CCBMemberVariableAssigner,
                   public eng::CCBSelectorResolver,
                   public eng::CCBAnimationManagerDelegate,
                   public cPurchaseObserver {
public:
    static constexpr const char* kLayout = "lb_ccb/gift.ccbi";
    static constexpr int kPacks = 6;
    static constexpr float kPurchaseHintDelay = 0.5f;

    static cGiftLayer* create();
    // Built unattached for the friend; null when the layout does not give it.
    static cGiftLayer* show(eng::Ref* parent, const std::string& friendId);

    ~cGiftLayer() override;
    bool init() override;
    void setUserId(const std::string& friendId);

    void onOk(eng::Ref* sender, unsigned int event);
    void onBuyCash(eng::Ref* sender, unsigned int event);
    void onBuyCashOk();
    void onBuyCashN(eng::Node* node, void* data);
    void onRetryPurchase();
    void onSessionEnd();
    void onSend();
    void schedulePurchaseHint(float dt);

    void onBuy(const sPurchaseArg& arg) override;
    void onConsume(const sPurchaseArg&) override {}

    const std::string& getFriendId() const { return m_friendId; }
    const std::string& getFriendNickname() const { return m_friendNick; }
    bool isFriendBlocking() const { return m_friendBlocks; }
    int getChosenPack() const { return m_chosen; }
    unsigned int getCashGiven() const { return m_cashGiven; }
    const std::string& getPurchaseError() const { return m_purchaseError; }
    eng::ControlButton* getPackButton(int i) const { return i >= 0 && i < kPacks ? mCash[i] : nullptr; }
    eng::LabelTTF* getAmountLabel(int i) const { return i >= 0 && i < kPacks ? mMilkCnt[i] : nullptr; }
    eng::LabelBMFont* getPriceLabel(int i) const { return i >= 0 && i < kPacks ? mMilkPrice[i] : nullptr; }
    eng::LabelTTF* getNameLabel() const { return mNick; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cGiftLayer"; }

private:
    void showPacks();
    void showFriend();
    void sendPurchase();
    // The text the friend's message and the OK box carry: UI text 107 with the player's
    // nickname and the cash given.
    std::string giftText() const;
    void checkMembers() const;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    std::string m_friendId;
    std::string m_friendNick;
    bool m_friendBlocks = true;
    int m_chosen = -1;
    unsigned int m_cashGiven = 0;
    std::string m_sessionError;
    std::string m_purchaseError;
    sPurchaseArg m_purchase;   // the store result that "purchase" carries (resent on a retry)

    eng::Sprite* mMilk = nullptr;
    eng::LabelTTF* mMilkCnt[kPacks] = {};
    eng::LabelBMFont* mMilkPrice[kPacks] = {};
    eng::ControlButton* mCash[kPacks] = {};
    eng::LabelTTF* mNick = nullptr;
    eng::Sprite* mProfile = nullptr;
};

class cGiftLayerBuilderLoader : public eng::CustomLayerLoader<cGiftLayer> {
public:
    static cGiftLayerBuilderLoader* loader();
};
