#pragma once
// The seasonal package offer of the first lobby entry after connecting: a store product bought
// for real money and confirmed with "purchase" (special, no gift receiver). The confirmation is
// written to cShopPending before it goes out and crossed off once the server has answered, so
// a purchase the network loses is sent again at the next lobby entry. The product is not
// consumed here. Its layout declares the class "cEventPurchaseInductionLayer", so the loader is
// registered under that name and the file builds this class.
#include "Classes/core/cPurchase.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cShopPending.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

class cEventMonthlyPopup : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate,
                           public cPurchaseObserver {
public:
    typedef int eEVENT_MONTHLY_SEQUENCE;
    static constexpr eEVENT_MONTHLY_SEQUENCE kChristmas = 0;   // the only sequence
    static constexpr const char* kLayout = "event_ccb/event_xmas.ccbi";
    static constexpr const char* kLayoutClass = "cEventPurchaseInductionLayer";
    static constexpr const char* kProduct = "christmas_event_package";
    static constexpr float kPurchaseHintDelay = 0.5f;

    static cEventMonthlyPopup* create();
    // The popup of the sequence, unattached with parent as the file's owner; nullptr for any
    // sequence but 0 or when the layout does not give the popup.
    static cEventMonthlyPopup* show(eng::Node* parent, unsigned sequence);

    cEventMonthlyPopup() = default;
    ~cEventMonthlyPopup() override;

    void setEventSequence(eEVENT_MONTHLY_SEQUENCE sequence) { m_sequence = sequence; }
    eEVENT_MONTHLY_SEQUENCE getEventSequence() const { return m_sequence; }
    const std::string& getPurchaseError() const { return m_purchaseError; }

    void onBuyItem(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);
    void onClose();
    void showPurchaseHint(float dt);
    void onBuyN(eng::Node* node, void* data);

    void onBuy(const sPurchaseArg& result) override;
    void onConsume(const sPurchaseArg&) override {}

    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cEventMonthlyPopup"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eEVENT_MONTHLY_SEQUENCE m_sequence = kChristmas;
    std::string m_purchaseError;
    cShopPending::sRecord m_pending;   // the confirmation in flight
    bool m_closing = false;
};

class cEventMonthlyPopupLoader : public eng::CustomLayerLoader<cEventMonthlyPopup> {
public:
    static cEventMonthlyPopupLoader* loader();
};
