/*
 * Runs both cash invitations from one base class, with the differences read from an sVariant. A
 * button or the bubble leads to buy, which asks the store; the result comes back through onBuy,
 * because the popup observes g_Purchase while it is on screen. m_confirm passes a paid result to
 * the server, whose reply reaches onBuyN. There the record is settled first, then the account is
 * updated or the failure told, and last the product is consumed. m_sku carries the product id from
 * buy to that last step.
 */
#include "Classes/popup/cPurchaseInductionLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopPending.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"

#include <cstdint>
#include <cstring>

namespace {

enum { kTextCloseOffer = 210, kTextMilkAndCoin = 207, kTextMilkAdded = 394 };

} // namespace

// "onBuy55" opens the bubble, whose OK buys event_bell_55 and whose other button buys
// event_bell_400; "onBuy400" buys event_bell_400 at once. The popups hold a reference to this
// object, not a copy, so it must outlive them.
const cCashInductionLayer::sVariant cPurchaseInductionLayer::kVariant = {
    "event_ccb/cash_chance.ccbi", {"event_bell_55", "event_bell_400"}, "onBuy55", "onBuy400",
    "event_ccb/cash_bubble55.ccbi", false};

// "onBuy400" is the small pack's selector here and opens the bubble, while in the other variant
// the same name buys at once. A layout therefore works only with its own variant.
const cCashInductionLayer::sVariant cPayUserPurchaseInductionLayer::kVariant = {
    "event_ccb/cash_chance2.ccbi", {"event2_bell_400", "event2_bell_750"}, "onBuy400", "onBuy750",
    "event_ccb/cash_bubble400.ccbi", true};

// --- construction ---------------------------------------------------------------------

cPurchaseInductionLayer* cPurchaseInductionLayer::create() {
    auto* p = new cPurchaseInductionLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPayUserPurchaseInductionLayer* cPayUserPurchaseInductionLayer::create() {
    auto* p = new cPayUserPurchaseInductionLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPurchaseInductionLayerLoader* cPurchaseInductionLayerLoader::loader() {
    auto* l = new cPurchaseInductionLayerLoader();
    l->autorelease();
    return l;
}

cPayUserPurchaseInductionLayerLoader* cPayUserPurchaseInductionLayerLoader::loader() {
    auto* l = new cPayUserPurchaseInductionLayerLoader();
    l->autorelease();
    return l;
}

cPurchaseInductionLayer* cPurchaseInductionLayer::show(eng::Ref* parent) {
    // The static cast relies on build having compared the popup's class name with the name passed
    // here; null passes through unchanged.
    return static_cast<cPurchaseInductionLayer*>(
        build(parent, kVariant, cPurchaseInductionLayerLoader::loader(), "cPurchaseInductionLayer"));
}

cPayUserPurchaseInductionLayer* cPayUserPurchaseInductionLayer::show(eng::Ref* parent) {
    return static_cast<cPayUserPurchaseInductionLayer*>(
        build(parent, kVariant, cPayUserPurchaseInductionLayerLoader::loader(), "cPayUserPurchaseInductionLayer"));
}

cCashInductionLayer* cCashInductionLayer::build(eng::Ref* parent, const sVariant& variant, eng::NodeLoader* loader,
                                                const char* className) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = readLayout(variant.layout, parent, className, loader, &manager);
    auto* popup = dynamic_cast<cCashInductionLayer*>(root);
    // The loader of the other invitation would give the wrong one; the class name tells.
    if (!popup || std::strcmp(popup->getClassName(), className) != 0) {
        eng::log("[W] %s - %s does not give the popup", className, variant.layout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

cCashInductionLayer::~cCashInductionLayer() {
    // Repeats what onExit does, for a popup destroyed without having left a scene, so that
    // g_Purchase keeps no pointer to a dead observer.
    g_Purchase.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
}

bool cCashInductionLayer::init() { return cPopupLayer::init(); }

void cCashInductionLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
    // Store results reach onBuy only between this call and the detach in onExit.
    g_Purchase.attachObserver(this);
}

void cCashInductionLayer::onExit() {
    // Delivery comes back whatever took the popup away, so no exit can leave the game untouchable.
    setTouchDispatch(true);
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    g_Purchase.dettachObserver(this);
}

// --- closing --------------------------------------------------------------------------

void cCashInductionLayer::onOk(eng::Ref*, unsigned int) {
    // The popup does not close yet: only the OK of this question calls onClose, and its Cancel has
    // no callback here.
    if (eng::Node* parent = cPurchaseConfirm::boxParent())
        cPopupOkCancel::show(parent, this, callfunc_selector(cCashInductionLayer::onClose), nullptr, nullptr,
                             VUMPString::Get(kTextCloseOffer));
}

// Reached from two boxes: the question asked by onOk and the message after a credited purchase.
void cCashInductionLayer::onClose() { closeThroughExit(m_animationManager, m_closing); }

void cCashInductionLayer::completedAnimationSequenceNamed(const char* name) {
    // Other sequences of the layout end here too and must not close the popup.
    if (!name || std::strcmp(name, "exit") != 0) return;
    // Read before close, which may free the popup and with it the m_variant reference.
    const bool touchOn = m_variant.touchOnAfterClose;
    close(this);
    if (touchOn) setTouchDispatch(true);
}

// --- buying ---------------------------------------------------------------------------

void cCashInductionLayer::onSmallPack(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    eng::Node* parent = cPurchaseConfirm::boxParent();
    if (!parent) return;
    const eng::SEL_CallFunc first = callfunc_selector(cCashInductionLayer::onBubbleFirst);
    const eng::SEL_CallFunc second = callfunc_selector(cCashInductionLayer::onBubbleSecond);
    // Both choices call back into this popup, which stays open beneath the bubble.
    cPopupOkCancel::showPurchaseEvent(parent, this, first, this, second, m_variant.bubbleLayout);
}

void cCashInductionLayer::onLargePack(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    buy(m_variant.skus[1]);
}

void cCashInductionLayer::onBubbleFirst() { buy(m_variant.skus[0]); }

void cCashInductionLayer::onBubbleSecond() { buy(m_variant.skus[1]); }

void cCashInductionLayer::buy(const std::string& productId) {
    // Kept for onBuyN, which gets only the server's reply and needs the id to consume the product.
    m_sku = productId;
    // A refusal from beginPurchase ends the attempt before the store is asked.
    if (!cShopPending::beginPurchase(cShopPending::kOfferCommand, productId)) return;
    g_Purchase.buy(productId, g_MainmenuLayer, productId);
}

void cCashInductionLayer::onBuy(const sPurchaseArg& arg) {
    // The return value is not needed: an unpaid result has been told in a toast, and the popup
    // stays open for another try.
    m_confirm.onStoreResult(arg, this, callfuncND_selector(cCashInductionLayer::onBuyN), std::string(), true);
}

void cCashInductionLayer::onBuyN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Settled before the result is looked at, so that failures reach the record as well as
    // successes.
    m_confirm.settle(result);
    eng::Node* parent = cPurchaseConfirm::boxParent();
    if (result == 0) {
        const Json::Value& detail = response.getValue();
        // A pack that gives no coins says nothing of coins.
        const uint32_t rubies = acctjson::U(detail, "addcash"), coins = acctjson::U(detail, "addcoin");
        // With addcash 400 and addcoin 0 the player sees text 394 with 400 alone; with addcoin 50
        // it is text 207 with 400 and 50.
        const std::string text = coins == 0 ? VUMPString::Format(kTextMilkAdded, rubies)
                                            : VUMPString::Format(kTextMilkAndCoin, rubies, coins);
        if (parent) cPopupOk::show(parent, text, this, callfunc_selector(cCashInductionLayer::onClose));
        // Runs even when there is no parent to show the box over, since the credit does not depend
        // on the message.
        g_Account.onMilkBuy(detail);
        // Posted after the account has been given the reply, so that listeners do not read the
        // amounts from before the purchase.
        eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    } else {
        cHintLayer::replyFailed(result, response.getError(), parent);
    }
    // Stands outside the branches because of result 10: it takes the failure branch above, yet the
    // order was credited and its product still has to be consumed.
    if (cPurchaseConfirm::consumes(result)) g_Purchase.consume(m_sku);
}

// --- scene-file bindings --------------------------------------------------------------

bool cCashInductionLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cCashInductionLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cCashInductionLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                               const char* pSelectorName) {
    // The name is checked for null before the macros compare it as a string.
    if (pTarget != this || !pSelectorName) return nullptr;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCashInductionLayer::onOk);
    // The names come from the variant, so the same two handlers serve both layouts.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, m_variant.smallSelector, cCashInductionLayer::onSmallPack);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, m_variant.largeSelector, cCashInductionLayer::onLargePack);
    return nullptr;
}
