/*
 * Sells one store product and follows the purchase from the button press to the server's answer.
 * The popup built by show starts the store purchase in onBuyItem and receives the store's result
 * in onBuy, which writes the pending record and asks the server to confirm it. onBuyN then settles
 * that record through m_pending, so onBuy must have run first, and updates the account and the
 * settings. Closing plays the "exit" animation, and its completion callback calls close.
 */
#include "Classes/popup/cEventMonthlyPopup.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace {

enum {
    kTextAskClose = 552,
    kTextSent = 553,
};

} // namespace

cEventMonthlyPopup* cEventMonthlyPopup::create() {
    auto* p = new cEventMonthlyPopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cEventMonthlyPopupLoader* cEventMonthlyPopupLoader::loader() {
    auto* l = new cEventMonthlyPopupLoader();
    l->autorelease();
    return l;
}

cEventMonthlyPopup::~cEventMonthlyPopup() {
    // onExit takes the same two steps. Repeating them here covers a popup that show returned but
    // that was never added to a running scene.
    g_Purchase.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
}

cEventMonthlyPopup* cEventMonthlyPopup::show(eng::Node* parent, unsigned sequence) {
    if (sequence != static_cast<unsigned>(kChristmas)) return nullptr;
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives null both for a missing root and for a root of another class, so one test
    // below handles both.
    auto* popup = dynamic_cast<cEventMonthlyPopup*>(
        readLayout(kLayout, parent, kLayoutClass, cEventMonthlyPopupLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cEventMonthlyPopup - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setEventSequence(static_cast<eEVENT_MONTHLY_SEQUENCE>(sequence));
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

void cEventMonthlyPopup::onExit() {
    // The animation manager and the purchase service both know this popup as a receiver, so both
    // ties are cut before the base class exit.
    dropAnimationManager(m_animationManager, this);
    g_Purchase.dettachObserver(this);
    cPopupLayer::onExit();
    setTouchDispatch(true);
}

// --- buttons ----------------------------------------------------------------------------

void cEventMonthlyPopup::onBuyItem(eng::Ref*, unsigned int) {
    // Registering comes before buy, so a result delivered at once still reaches onBuy.
    g_Purchase.attachObserver(this);
    if (m_sequence == kChristmas) {
        if (!cShopPending::beginPurchase(cShopPending::kOfferCommand, kProduct)) return;
        g_Purchase.buy(kProduct, getCurrentMainLayer(), std::string());
    }
}

void cEventMonthlyPopup::onOk(eng::Ref*, unsigned int) {
    cPopupOkCancel::show(this, this, callfunc_selector(cEventMonthlyPopup::onClose), nullptr, nullptr,
                         VUMPString::Get(kTextAskClose));
}

void cEventMonthlyPopup::onClose() { closeThroughExit(m_animationManager, m_closing); }

void cEventMonthlyPopup::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

// --- buying -----------------------------------------------------------------------------

void cEventMonthlyPopup::onBuy(const sPurchaseArg& result) {
    // A failed purchase ends here: no record is written and the server is not asked. An empty
    // failure text shows no hint at all.
    if (result.resultCode != 0) {
        m_purchaseError = cPurchase::failureText(result);
        if (!m_purchaseError.empty())
            scheduleOnce(schedule_selector(cEventMonthlyPopup::showPurchaseHint), kPurchaseHintDelay);
        return;
    }
    // The record is kept in the member because onBuyN receives only the reply and needs
    // purchaseData to settle it.
    m_pending = cShopLayer::writePending(cShopPending::kOfferCommand, result);
    g_Purchase.requestBuyResult(result, this, callfuncND_selector(cEventMonthlyPopup::onBuyN), std::string(), true);
}

void cEventMonthlyPopup::showPurchaseHint(float) {
    // The layer is looked up when the timer fires, since the one present at the failure may have
    // been replaced by then.
    eng::Layer* main = getCurrentMainLayer();
    if (main && !m_purchaseError.empty()) cHintLayer::show(main, m_purchaseError, 1);
}

void cEventMonthlyPopup::onBuyN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A confirmation the server may not have seen stays written for the next lobby entry.
    cShopPending::settle(m_pending.purchaseData, result);
    // The settings below change only after result 0, so a failed confirmation leaves the offer as
    // it was.
    if (result != 0) return cHintLayer::replyFailed(result, response.getError(), g_MainmenuLayer);
    g_Account.onReciveByMessage(response.getValue());
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    if (m_sequence != kChristmas) return;
    if (g_Setting.isEventFirstBuy()) g_Setting.SetEventFirstBuy(false);
    g_Setting.SetEventXmasPackage(false);
    cPopupOk::show(this, VUMPString::Get(kTextSent), this, callfunc_selector(cEventMonthlyPopup::onClose));
}

eng::SEL_CCControlHandler cEventMonthlyPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                           const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyItem", cEventMonthlyPopup::onBuyItem);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cEventMonthlyPopup::onOk);
    return nullptr;
}
