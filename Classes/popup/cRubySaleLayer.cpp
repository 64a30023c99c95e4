/*
 * Runs a sale popup from scene file to finished purchase. show() builds it, and onEnter takes the
 * account's sale object, attaches to g_Purchase and fills the two count labels. A buy button leads
 * to onBuyCash, whose confirm box leads to onBuyCashOk and the store. The store answers in onBuy,
 * which sends the server a confirmation that onBalanceCashN handles. The chosen slot and the
 * pending record live in members between these steps, because each one is a separate callback.
 */
#include "Classes/popup/cRubySaleLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cRubySale.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace {

// Text ids for VUMPString. The added text is formatted with an amount, the failed text with the
// store's result code, and the ask text with a price and a count whose order depends on the
// locale.
enum {
    kTextAdded = 45,
    kTextFailed = 46,
    kTextCancelled = 49,
    kTextStoreAccount = 155,
    kTextAsk = 326,
};
const int kEffectBuy = 10;           // "E_BUY"
const int kCountFirstLocale = 3;     // the locale whose confirmation names the count first

} // namespace

cRubySaleLayer* cRubySaleLayer::create() {
    auto* p = new cRubySaleLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRubySaleLayerBuilderLoader* cRubySaleLayerBuilderLoader::loader() {
    auto* l = new cRubySaleLayerBuilderLoader();
    l->autorelease();
    return l;
}

// Repeats the detach and the manager drop of onExit, which covers a popup that was built but never
// entered the scene. The two labels are released only here, so they stay usable if the popup is
// entered again.
cRubySaleLayer::~cRubySaleLayer() {
    g_Purchase.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
    if (mSale1) mSale1->release();
    if (mSale2) mSale2->release();
}

// The manager comes back through the out parameter and is handed to the popup only once the cast
// has succeeded. Without it the exit timeline could not be run through m_animationManager.
cRubySaleLayer* cRubySaleLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cRubySaleLayer*>(
        readLayout(kLayout, owner, "cRubySaleLayer", cRubySaleLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRubySaleLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

// m_rubySale is null until this point, so the buying steps check it before use. Slots 0 and 1 feed
// the two labels, and a label the layout did not bind is skipped.
void cRubySaleLayer::onEnter() {
    m_rubySale = &g_Account.getRubySale();
    cPopupLayer::onEnter();
    g_Purchase.attachObserver(this);
    g_Setting.saveTodayHideTime_Client(kTodayHideId, true);
    if (mSale1) mSale1->setString(std::to_string(m_rubySale->getCount(0)));
    if (mSale2) mSale2->setString(std::to_string(m_rubySale->getCount(1)));
}

// Touch dispatch is switched on again here because closing through the exit timeline leaves it off
// until the popup is gone. Detaching means store results arriving after this no longer reach the
// popup.
void cRubySaleLayer::onExit() {
    setTouchDispatch(true);
    dropAnimationManager(m_animationManager, this);
    g_Purchase.dettachObserver(this);
    cPopupLayer::onExit();
}

// --- buttons ----------------------------------------------------------------------------

void cRubySaleLayer::onClose(eng::Ref*, unsigned int) { closeThroughExit(m_animationManager, m_closing); }

// Opens a choice box instead of buying directly: its two callbacks buy slot 0 or slot 1. The box
// is a child of this popup, so it goes away with it.
void cRubySaleLayer::onPurchase1(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (cPopupOkCancel* box = cPopupOkCancel::create(this, this, callfunc_selector(cRubySaleLayer::onPurchase34), this,
                                                     callfunc_selector(cRubySaleLayer::onPurchase110), "",
                                                     kChoiceLayout))
        addChild(box);
}

void cRubySaleLayer::onPurchase2(eng::Ref*, unsigned int) { onBuyCash(1); }

// --- buying -----------------------------------------------------------------------------

void cRubySaleLayer::onBuyCash(int slot) {
    g_SoundLobby.playBtn();
    // Remembered for onBuyCashOk, since the confirm box's callback carries no argument.
    m_selectedIndex = slot;
    const cItemData::sItem* pack = g_itemdata.getItem_Milk(static_cast<size_t>(slot));
    if (!pack || !m_rubySale) return;
    const int count = m_rubySale->getCount(slot);
    // The regular pack's store price: the sale gives more rubies for the same money.
    char price[64];
    g_itemdata.getPurchasePriceIncudeCurrency(pack->getSku(), price);
    // The argument order must match the placeholders of the locale's text. With count 60 and price
    // "$0.99", locale 3 passes (60, "$0.99") and every other locale passes ("$0.99", 60).
    const std::string text = g_Config.getTargetLocale() == kCountFirstLocale
                                 ? VUMPString::Format(kTextAsk, count, std::string(price))
                                 : VUMPString::Format(kTextAsk, std::string(price), count);
    cPopupOkCancel2::show(this, this, callfunc_selector(cRubySaleLayer::onBuyCashOk), nullptr, nullptr, text,
                          VUMPString::Get(kTextStoreAccount));
}

void cRubySaleLayer::onBuyCashOk() {
    g_SoundLobby.playLobbyEffectSound(kEffectBuy);
    const cItemData::sItem* pack = g_itemdata.getItem_Milk(static_cast<size_t>(m_selectedIndex));
    if (!pack || !m_rubySale) return;
    // The store is opened only if the pending list accepts the purchase. The id sent is the sale's
    // own item id, while the regular pack supplies just the display name.
    if (!cShopPending::beginPurchase(cShopPending::kShopCommand, m_rubySale->getItemId(m_selectedIndex))) return;
    g_Purchase.buy(m_rubySale->getItemId(m_selectedIndex), this, pack->name);
}

// A nonzero result code ends the attempt with a hint, worded as a cancel or as a failure showing
// the code. On 0 the record is written before it is sent, and kept in m_balance because the reply
// handler needs its purchaseData and sku.
void cRubySaleLayer::onBuy(const sPurchaseArg& result) {
    if (result.resultCode != 0) {
        hint(cPurchase::isCancel(true, result.resultCode) ? VUMPString::Get(kTextCancelled)
                                                          : VUMPString::Format(kTextFailed, result.resultCode));
        return;
    }
    m_balance = cShopLayer::writePending(cShopPending::kShopCommand, result);
    cShopPending::send(m_balance, this, callfuncND_selector(cRubySaleLayer::onBalanceCashN), this);
}

void cRubySaleLayer::onBalanceCashN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A confirmation the server may not have seen stays written for the next lobby entry.
    cShopPending::settle(m_balance.purchaseData, result);
    if (result != 0) return cHintLayer::replyFailed(result, response.getError(), getParent());
    // The count is looked up by the sku that was confirmed, not by the selected slot. Anything
    // below 1 becomes 0, since a cast of -1 to unsigned would show 4294967295 in the hint.
    const int count = m_rubySale ? m_rubySale->getCount(m_balance.sku) : 0;
    chargeCash(static_cast<unsigned>(count > 0 ? count : 0), response.getValue());
    if (m_rubySale) m_rubySale->setNbu(false);
    closeThroughExit(m_animationManager, m_closing);
}

// The amount is only for the hint text; the account is updated from the server's reply. That
// update comes before "changecash" is posted, so its observers run against the new account state.
void cRubySaleLayer::chargeCash(unsigned amount, const Json::Value& detail) {
    g_Account.onMilkBuy(detail);
    hint(VUMPString::Format(kTextAdded, amount));
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
}

// Shown on the parent rather than on this popup, so the text outlives the close that follows a
// successful purchase. Without a parent the hint is dropped.
void cRubySaleLayer::hint(const std::string& text) {
    if (eng::Node* parent = getParent()) cHintLayer::show(parent, text, 1);
}

// --- scene file -------------------------------------------------------------------------

void cRubySaleLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

// Returning false tells the reader that the name was not claimed here. Each label bound here is
// released in the destructor.
bool cRubySaleLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSale1", eng::LabelBMFont*, mSale1);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSale2", eng::LabelBMFont*, mSale2);
    return false;
}

eng::SEL_CCControlHandler cRubySaleLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cRubySaleLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPurchase1", cRubySaleLayer::onPurchase1);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPurchase2", cRubySaleLayer::onPurchase2);
    return nullptr;
}
